#pragma once

#include "engine/scene/node2d.h"

namespace engine {

/// The camera: while current it centres the view on itself (plus `offset`), zoomed, kept inside
/// its limits, optionally following smoothly. The first enabled camera to enter the tree becomes
/// current.
class Camera2D : public Node2D {
    GCLASS(Camera2D, Node2D)
public:
    static constexpr int NO_LIMIT = 10000000;

    Camera2D() { set_process_internal(true); }
    static void bind(Binder<Camera2D>& b);

    bool enabled = true;
    Vector2 zoom{1, 1};  // above 1 magnifies
    Vector2 offset;
    int limit_left = -NO_LIMIT, limit_top = -NO_LIMIT, limit_right = NO_LIMIT, limit_bottom = NO_LIMIT;
    bool position_smoothing_enabled = false;
    double position_smoothing_speed = 5.0;  // 1/s

    void make_current();
    bool is_current() const;
    /// Becomes current (true) or lets go of the view (false).
    void set_current(bool current);
    /// The world point at the centre of the screen: smoothed, offset and limited.
    Vector2 get_screen_center_position() const;
    /// Where the camera heads: its position plus the offset.
    Vector2 get_target_position() const;
    /// Jumps to the target, skipping the smoothing.
    void reset_smoothing();
    /// Recomputes the view now (the camera does it every frame).
    void force_update_scroll();

protected:
    void _enter_tree() override;
    void _exit_tree() override;
    void _internal_process(double delta) override;

private:
    Vector2 limited(Vector2 center) const;
    void apply_to_viewport();

    Vector2 smoothed;  // the followed centre before the limits
    bool smoothed_valid = false;
    bool wants_current = false;  // made current before entering the tree
};

}  // namespace engine

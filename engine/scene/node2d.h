#pragma once

#include "engine/scene/canvas_item.h"

namespace engine {

/// A canvas item placed in 2D: position, rotation (radians), scale and skew, inherited.
class Node2D : public CanvasItem {
    GCLASS(Node2D, CanvasItem)
public:
    static void bind(Binder<Node2D>& b);

    Vector2 position;
    double rotation = 0.0;
    Vector2 scale{1, 1};
    double skew = 0.0;

    Transform2D get_transform() const override;
    void set_transform(const Transform2D& t);
    Vector2 get_global_position() const { return get_global_transform().get_origin(); }
    void set_global_position(const Vector2& p);
    double get_global_rotation() const { return get_global_transform().get_rotation(); }
    void set_global_rotation(double r);
    Vector2 get_global_scale() const { return get_global_transform().get_scale(); }
    void set_global_transform(const Transform2D& t);
    double get_rotation_degrees() const { return rad_to_deg(rotation); }
    void set_rotation_degrees(double d) { rotation = deg_to_rad(d); }

    /// A point of canvas space in this node's space, and back.
    Vector2 to_local(const Vector2& global_point) const;
    Vector2 to_global(const Vector2& local_point) const;
    /// Turns so that +x points at `global_point`.
    void look_at(const Vector2& global_point);
    void translate(const Vector2& by) { position += by; }
    void rotate(double radians) { rotation += radians; }
    void global_translate(const Vector2& by) { set_global_position(get_global_position() + by); }

protected:
    Variant save_global_state() const override;
    void restore_global_state(const Variant& state) override;

private:
    /// The transform of the parent space (identity under a non-canvas parent or when top level).
    Transform2D parent_transform() const;
    // The basis of a turned or skewed node, worked out again only when its rotation, scale or
    // skew change: the sines are dear, and a turned node's children ask for it at every step.
    struct Turn {
        double rotation, skew;
        Vector2 scale;
    };
    mutable Turn basis_for{0.0, 0.0, {1, 1}};
    mutable Vector2 basis_x{1.0, 0.0}, basis_y{-0.0, 1.0};  // what from_parts gives for basis_for
};

}  // namespace engine

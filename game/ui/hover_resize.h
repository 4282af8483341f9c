#pragma once

#include <memory>

#include "engine/scene/node.h"

namespace engine {
class Tween;
}

namespace game {

/// The hover resizer `ui/hover_resize`, a child of the control it animates: while the pointer
/// is over that control its scale eases to `hover_scale`, and back to `exit_scale` when the
/// pointer leaves, in `speed` seconds. The curve bounces more with `bounciness` (0 to 1):
/// elastic above 0.66, overshooting above 0.33, else smooth. A node without a scale is left alone.
class HoverResize : public engine::Node {
    GCLASS(HoverResize, engine::Node)

public:
    double hover_scale = 1.05;
    double exit_scale = 1.0;
    double speed = 0.15;  // s
    double bounciness = 0.5;

    void _ready() override;
    void _on_mouse_entered();
    void _on_mouse_exited();

    /// The tween transition for a bounciness.
    static int transition_of(double bounciness);

    static void bind(engine::Binder<HoverResize>& b);

private:
    void resize_to(double factor);

    std::shared_ptr<engine::Tween> tween;
};

}  // namespace game

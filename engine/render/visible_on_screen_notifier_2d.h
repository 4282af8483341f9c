#pragma once

#include "engine/scene/node2d.h"

namespace engine {

/// Tells when its rectangle comes onto the screen and leaves it (`screen_entered`,
/// `screen_exited`), checked every frame against the current camera's view, also headless.
class VisibleOnScreenNotifier2D : public Node2D {
    GCLASS(VisibleOnScreenNotifier2D, Node2D)
public:
    VisibleOnScreenNotifier2D() { set_process_internal(true); }
    static void bind(Binder<VisibleOnScreenNotifier2D>& b);

    Rect2 rect{-10, -10, 20, 20};

    bool is_on_screen() const { return on_screen; }

protected:
    void _exit_tree() override;
    void _internal_process(double delta) override;

private:
    /// The rectangle's bounds on the screen.
    Rect2 screen_rect() const;

    bool on_screen = false;
};

}  // namespace engine

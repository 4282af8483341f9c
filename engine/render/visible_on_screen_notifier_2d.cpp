/*
 * Compares the node's screen rectangle with the view once per internal process pass and signals
 * only when the answer differs from the stored one.
 */
#include "engine/render/visible_on_screen_notifier_2d.h"

#include "engine/core/class_db.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/viewport.h"

namespace engine {

REGISTER_CLASS(VisibleOnScreenNotifier2D, "VisibleOnScreenNotifier2D")

void VisibleOnScreenNotifier2D::bind(Binder<VisibleOnScreenNotifier2D>& b) {
    BIND_SETTING(b, rect, Rect2(-10, -10, 20, 20));
    BIND_METHOD(b, is_on_screen);
    BIND_SIGNAL(b, screen_entered);
    BIND_SIGNAL(b, screen_exited);
}

// Cleared without `screen_exited`; a node that comes back on screen emits `screen_entered` again.
void VisibleOnScreenNotifier2D::_exit_tree() { on_screen = false; }

void VisibleOnScreenNotifier2D::_internal_process(double) {
    const bool now = screen_rect().intersects(Viewport::get().get_visible_rect());
    if (now == on_screen) return;
    // Stored before the signal, so a handler that asks `is_on_screen` gets the new answer.
    on_screen = now;
    emit_signal(now ? "screen_entered" : "screen_exited");
}

Rect2 VisibleOnScreenNotifier2D::screen_rect() const {
    Transform2D to_screen = Viewport::get().get_canvas_transform();
    // The nearest canvas layer above replaces the camera's transform.
    for (Node* n = get_parent(); n; n = n->get_parent())
        if (auto* layer = dynamic_cast<CanvasLayer*>(n)) {
            to_screen = layer->get_final_transform();
            break;
        }
    return to_screen.xform(get_global_transform().xform(rect));
}

}  // namespace engine

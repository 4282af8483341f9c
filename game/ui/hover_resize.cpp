/*
 * Resizes its parent under the pointer by animating the parent's `scale`. `_ready` connects the
 * parent's mouse signals, and both handlers go through `resize_to`, which lets one tween at a time
 * run.
 */
#include "game/ui/hover_resize.h"

#include "engine/scene/scene_tree.h"
#include "engine/scene/tween.h"

namespace game {

REGISTER_CLASS(HoverResize, "ui/hover_resize")

void HoverResize::bind(engine::Binder<HoverResize>& b) {
    BIND_SETTING(b, hover_scale, 1.05);
    BIND_SETTING(b, exit_scale, 1.0);
    BIND_SETTING(b, speed, 0.15);
    BIND_SETTING(b, bounciness, 0.5);
    BIND_METHOD(b, _on_mouse_entered);
    BIND_METHOD(b, _on_mouse_exited);
}

int HoverResize::transition_of(double b) {
    // The limits are strict: exactly 0.66 still gives `TRANS_BACK`, as does the default of 0.5,
    // while 0.33 and below give `TRANS_SINE`.
    if (b > 0.66)
        return engine::Tween::TRANS_ELASTIC;
    if (b > 0.33)
        return engine::Tween::TRANS_BACK;
    return engine::Tween::TRANS_SINE;
}

void HoverResize::_ready() {
    engine::Node* target = get_parent();
    // Under a parent without the mouse signals the node stays idle.
    if (!target || !target->has_signal("mouse_entered"))
        return;
    target->connect("mouse_entered", engine::Callable(this, "_on_mouse_entered"));
    target->connect("mouse_exited", engine::Callable(this, "_on_mouse_exited"));
}

void HoverResize::_on_mouse_entered() { resize_to(hover_scale); }

void HoverResize::_on_mouse_exited() { resize_to(exit_scale); }

void HoverResize::resize_to(double factor) {
    engine::Node* target = get_parent();
    if (!target || !target->has_member("scale"))
        return;
    // If the pointer leaves while the parent is still growing, the old tween must stop, or two
    // tweens would write `scale` at once.
    if (tween)
        tween->kill();
    tween = create_tween();
    // The factor is the final scale, not a multiplier: a parent at scale 2 goes to 1.05, not 2.1.
    tween->tween_property(target, "scale", engine::Vector2(factor, factor), speed)
        ->set_trans(transition_of(bounciness))
        ->set_ease(engine::Tween::EASE_OUT);
}

}  // namespace game

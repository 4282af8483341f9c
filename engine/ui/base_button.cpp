/*
 * Turns mouse and accept-action events into button signals. Two states are kept apart:
 * press_attempt lasts while a press is under way, button_pressed is the toggle state that outlives
 * it. Mouse input runs through press_down and release, which call activate at the moment
 * action_mode selects; the accept action calls it directly. get_draw_mode combines both states
 * with hover to choose the look.
 */
#include "engine/ui/base_button.h"

#include "engine/input/input_event.h"

namespace engine {

REGISTER_CLASS(BaseButton, "BaseButton")

BaseButton::BaseButton() { focus_mode = FOCUS_ALL; }

void BaseButton::bind(Binder<BaseButton>& b) {
    b.property("disabled", [](const BaseButton* x) { return x->disabled; }, &BaseButton::set_disabled, false);
    BIND_SETTING(b, toggle_mode, false);
    b.property("button_pressed", &BaseButton::is_pressed, &BaseButton::set_pressed_no_signal, false);
    b.enum_setting("action_mode", &BaseButton::action_mode, static_cast<int>(ACTION_MODE_RELEASE), 2);
    BIND_METHOD(b, is_pressed);
    BIND_METHOD(b, set_pressed);
    BIND_METHOD(b, set_pressed_no_signal);
    BIND_METHOD(b, set_disabled);
    BIND_SIGNAL(b, pressed);
    BIND_SIGNAL(b, button_down);
    BIND_SIGNAL(b, button_up);
    BIND_SIGNAL(b, toggled);
}

void BaseButton::set_pressed(bool on) {
    if (!toggle_mode || on == button_pressed) return;
    // Stored before the callbacks, so a handler reads the new state and a nested call with the
    // same value returns above.
    button_pressed = on;
    queue_redraw();
    _toggled(on);
    emit_signal("toggled", on);
}

void BaseButton::set_pressed_no_signal(bool on) {
    button_pressed = on;
    queue_redraw();
}

void BaseButton::set_disabled(bool on) {
    disabled = on;
    // Disabled buttons ignore input, so the release that would end this press would go unseen.
    if (on) press_attempt = false;
    queue_redraw();
}

BaseButton::DrawMode BaseButton::get_draw_mode() const {
    if (disabled) return DRAW_DISABLED;
    // While held, a toggle button looks down only under the pointer, a plain one even when the
    // pointer has slid off.
    const bool down = press_attempt ? is_hovered() || !toggle_mode : button_pressed;
    if (down) return is_hovered() ? DRAW_HOVER_PRESSED : DRAW_PRESSED;
    return is_hovered() ? DRAW_HOVER : DRAW_NORMAL;
}

void BaseButton::_gui_input(const InputEvent& event) {
    if (disabled) return;
    if (auto* mb = dynamic_cast<const InputEventMouseButton*>(&event); mb && mb->button == MouseButton::LEFT) {
        if (mb->pressed)
            press_down();
        else if (press_attempt)
            release(has_point(mb->position));
        accept_event();
    } else if (has_focus() && event.is_action_pressed("ui_accept")) {
        activate();
        accept_event();
    }
}

void BaseButton::press_down() {
    press_attempt = true;
    queue_redraw();
    emit_signal("button_down");
    if (action_mode == ACTION_MODE_PRESS) activate();
}

void BaseButton::release(bool inside) {
    press_attempt = false;
    queue_redraw();
    emit_signal("button_up");
    if (inside && action_mode == ACTION_MODE_RELEASE) activate();
}

void BaseButton::activate() {
    // Taken before any handler runs, because a handler may free this object.
    const Handle<BaseButton> alive(this);
    if (toggle_mode) set_pressed(!button_pressed);
    if (!alive) return;  // a toggle handler freed the button
    _pressed();
    emit_signal("pressed");
}

void BaseButton::_press_cancelled() {
    press_attempt = false;
    queue_redraw();
}

}  // namespace engine

#pragma once

#include "engine/ui/control.h"

namespace engine {

/// What every button shares: a press by the left mouse button (or the first finger), released
/// inside unless `action_mode` is ACTION_MODE_PRESS; toggle mode; disabled; and the signals
/// `pressed`, `button_down`, `button_up` and `toggled(bool)`. A focused button is also pressed
/// by `ui_accept`.
class BaseButton : public Control {
    GCLASS(BaseButton, Control)
public:
    enum ActionMode { ACTION_MODE_PRESS, ACTION_MODE_RELEASE };
    /// How the button looks now.
    enum DrawMode { DRAW_NORMAL, DRAW_PRESSED, DRAW_HOVER, DRAW_DISABLED, DRAW_HOVER_PRESSED };

    BaseButton();
    static void bind(Binder<BaseButton>& b);

    bool disabled = false;
    bool toggle_mode = false;
    int action_mode = ACTION_MODE_RELEASE;

    bool is_pressed() const { return button_pressed; }
    /// Sets the toggle state, with `toggled` when it changes.
    void set_pressed(bool on);
    /// Sets the toggle state quietly (a menu showing saved settings).
    void set_pressed_no_signal(bool on);
    void set_disabled(bool on);
    /// Whether the pointer is held down on the button now.
    bool is_held() const { return press_attempt; }
    DrawMode get_draw_mode() const;

    void _gui_input(const InputEvent& event) override;

protected:
    /// The kind's own reaction, before the signals.
    virtual void _pressed() {}
    virtual void _toggled(bool on) {}
    void _hover_changed() override { queue_redraw(); }
    void _press_cancelled() override;

private:
    void press_down();
    void release(bool inside);
    void activate();

    bool button_pressed = false;
    bool press_attempt = false;
};

}  // namespace engine

#include "game/ui/mobile_buttons.h"

#include "engine/input/input.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/gui_server.h"
#include "game/script/g.h"

namespace game {

REGISTER_CLASS(MobileButtons, "ui/mobile_buttons")

void MobileButtons::bind(engine::Binder<MobileButtons>& b) {
    BIND_SETTING(b, action_name, "");
    BIND_METHOD(b, _on_button_down);
    BIND_METHOD(b, _on_button_up);
}

void MobileButtons::_ready() {
    // Heard while paused too, so that a finger lifted then lets its action go; presses wait.
    set_process_mode(PROCESS_MODE_ALWAYS);
    connect("button_down", engine::Callable(this, "_on_button_down"));
    connect("button_up", engine::Callable(this, "_on_button_up"));
}

void MobileButtons::_input(const engine::InputEvent& event) {
    const auto* touch = dynamic_cast<const engine::InputEventScreenTouch*>(&event);
    if (!touch || !on_phone())
        return;
    if (touch->pressed && finger < 0 && !paused() && covers(touch->position)) {
        finger = touch->index;
        press();
    } else if (!touch->pressed && touch->index == finger) {
        finger = -1;
        release();
    }
}

// On a phone the fingers drive the button, not the pointer that the first finger also works.
void MobileButtons::_on_button_down() {
    if (!on_phone() && !paused())
        press();
}

void MobileButtons::_on_button_up() {
    if (!on_phone())
        release();
}

void MobileButtons::_exit_tree() {
    // A button freed under a finger lets its action go.
    if (finger >= 0)
        release();
    finger = -1;
    TextureButton::_exit_tree();
}

bool MobileButtons::on_phone() const {
    const G* g = G::of(this);
    return g && g->is_mobile;
}

bool MobileButtons::paused() const { return get_tree() && get_tree()->is_paused(); }

bool MobileButtons::covers(engine::Vector2 screen) const {
    const engine::Vector2 canvas = engine::GuiServer::canvas_to_screen(this).affine_inverse().xform(screen);
    return is_visible_in_tree() && get_global_rect().has_point(canvas);
}

void MobileButtons::press() {
    if (!action_name.empty())
        engine::Input::get().action_press(action_name);
}

void MobileButtons::release() {
    if (!action_name.empty())
        engine::Input::get().action_release(action_name);
}

}  // namespace game

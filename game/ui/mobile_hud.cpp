/*
 * Turns the drop button's down and up into a held input action; both use DROP_ACTION, so the
 * action let go is the one that was pressed.
 */
#include "game/ui/mobile_hud.h"

#include "engine/input/input.h"

namespace game {

namespace {
constexpr const char* DROP_ACTION = "action_q";
}  // namespace

REGISTER_CLASS(MobileHud, "ui/mobile_hud")

void MobileHud::bind(engine::Binder<MobileHud>& b) {
    BIND_METHOD(b, _on_drop_button_down);
    BIND_METHOD(b, _on_drop_button_up);
}

void MobileHud::_on_drop_button_down() { engine::Input::get().action_press(DROP_ACTION); }

void MobileHud::_on_drop_button_up() { engine::Input::get().action_release(DROP_ACTION); }

}  // namespace game

/*
 * Gives scenes a bound handler that hides its own node.
 */
#include "game/script/hide.h"

namespace game {

REGISTER_CLASS(Hide, "script/hide")

void Hide::bind(engine::Binder<Hide>& b) { BIND_METHOD(b, _on_hide_pressed); }

void Hide::_on_hide_pressed() { hide(); }

}  // namespace game

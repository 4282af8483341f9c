/*
 * Makes the walk test ask whether "action_alt" is down at this moment, whatever event was passed
 * in.
 */
#include "game/elements/movement_input.h"

#include "engine/input/input.h"

namespace game {

REGISTER_CLASS(MovementInput, "elements/movement_input")

void MovementInput::bind(engine::Binder<MovementInput>&) {}

bool MovementInput::walk_key(const engine::InputEvent&) const {
    return engine::Input::get().is_action_pressed("action_alt");
}

}  // namespace game

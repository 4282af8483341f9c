/*
 * Sends a state's request together with the state itself, so that the machine can ignore a state
 * that is not current.
 */
#include "game/script/state_aswang.h"

namespace game {

REGISTER_CLASS(State, "script/state_aswang")

void State::bind(engine::Binder<State>& b) { BIND_SIGNAL(b, transition); }

void State::emit_transition(const std::string& next) { emit_signal("transition", this, next); }

}  // namespace game

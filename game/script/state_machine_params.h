#pragma once

#include <string>

#include "game/script/state_machine.h"

namespace game {

/// The state machine whose `change_state` hands a dictionary of parameters to the state it
/// enters; a transition or the initial state enters with an empty one.
class StateMachineParams : public StateMachine {
    GCLASS(StateMachineParams, StateMachine)
public:
    static void bind(engine::Binder<StateMachineParams>& b);

    /// Switches to the named state with `params`; a request for the current state is ignored
    /// together with its parameters.
    void change_state(const std::string& new_state_name, const engine::Dictionary& params = {});
};

}  // namespace game

/*
 * Passes a change with parameters to the shared request path, which queues it while another change
 * is running.
 */
#include "game/script/state_machine_params.h"

namespace game {

REGISTER_CLASS(StateMachineParams, "script/state_machine_params")

void StateMachineParams::bind(engine::Binder<StateMachineParams>& b) {
    // The default lets a call by name leave the parameters out.
    BIND_METHOD(b, change_state, engine::Dictionary());
}

void StateMachineParams::change_state(const std::string& new_state_name, const engine::Dictionary& params) {
    request_state(new_state_name, params);
}

}  // namespace game

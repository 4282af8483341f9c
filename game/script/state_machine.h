#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "game/script/state_aswang.h"

namespace game {

/// The plain state machine: a node whose `State` children are the states, keyed by their node
/// name in lower case. It runs the current state every frame and physics step and switches by
/// name, on `change_state` or on a state's `transition`. A change asked for inside a state's
/// exit() or enter() runs once the change in progress is complete.
class StateMachine : public engine::Node {
    GCLASS(StateMachine, engine::Node)
public:
    engine::Handle<State> initial_state;  // entered at start when set
    engine::Handle<State> current_state;  // none until the first state is entered
    engine::Dictionary states;             // lower-case node name -> state child

    static void bind(engine::Binder<StateMachine>& b);

    void _ready() override;
    void _process(double delta) override;
    void _physics_process(double delta) override;

    /// Switches to the named state; an unknown name or the current state does nothing.
    void change_state(const std::string& new_state_name);
    /// Sends the state child `chase_inf` after `who`.
    void chase(engine::Node* who);

    /// The state keyed by `name` (any case), or nullptr.
    State* find_state(const std::string& name) const;

protected:
    /// The common path of `change_state` for both machines.
    void request_state(const std::string& new_state_name, const engine::Dictionary& params);

private:
    static constexpr int MAX_CHAINED_CHANGES = 64;  // changes one request may set off from inside enter/exit

    struct Request {
        std::string name;
        engine::Dictionary params;
    };

    void _on_state_transition(engine::Object* from, const std::string& new_state_name);
    void switch_to(State* next, const engine::Dictionary& params);
    void change(State* next, const engine::Dictionary& params);

    bool changing = false;          // inside an exit() or enter()
    std::vector<Request> waiting;   // asked for inside an exit() or enter(): run once that change is done
};

}  // namespace game

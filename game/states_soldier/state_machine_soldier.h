#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/scene/node.h"
#include "game/script/state_soldier.h"

namespace game {

/// The dynamic soldier's own machine (`states_soldier/state_machine_soldier`): its `SoldierState`
/// children are the soldier's states, keyed by their node name in lower case. It enters nothing
/// by itself: the soldier asks for its first state. Unlike the generic machines it obeys a
/// request made from inside a state's `enter`, and the new state is current before the old one
/// exits.
class StateMachineSoldier : public engine::Node {
    GCLASS(StateMachineSoldier, engine::Node)
public:
    engine::Handle<SoldierState> initial_state;  // exposed to the scene; the machine never enters it
    engine::Handle<SoldierState> current_state;
    engine::Dictionary states;  // lower-case node name -> state child
    engine::Handle<DynamicSoldier> me;

    void _ready() override;
    void _process(double delta) override;
    void _physics_process(double delta) override;

    /// Switches to the named state with `params`, by the soldier's rules: nothing while the
    /// soldier is "unbothered"; a crouched soldier asked for a state that needs standing rises
    /// first (`stand_up`); an unknown name, or the running state, is dropped with its params.
    void change_state(const std::string& name, const engine::Dictionary& params);
    /// A state's `transition`: heard only from the current state, then handled as `change_state`.
    void on_child_transition(engine::Object* state, const std::string& new_state_name);
    /// Whether the soldier must be standing to enter the named state.
    bool requires_standing(const std::string& name) const;
    /// The state keyed by `name` (any case), or nullptr.
    SoldierState* find_state(const std::string& name) const;

    static void bind(engine::Binder<StateMachineSoldier>& b);
};

}  // namespace game

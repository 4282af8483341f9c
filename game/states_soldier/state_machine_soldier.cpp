/*
 * Runs one soldier state at a time and forwards the frame and physics steps to it. _ready indexes
 * the children by lower-case name, and requests made directly or through a child's transition
 * signal meet in change_state. That method may replace the request with a rise from a crouch, then
 * swaps the current state, exits the old one and enters the new one.
 */
#include "game/states_soldier/state_machine_soldier.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "game/elements/dynamic_soldier.h"

namespace game {

using engine::Dictionary;
using engine::Variant;

namespace {

// Lower-case keys, compared with the lowered request. "stand_up" must stay out of this list, or a
// crouched soldier's rise would itself be redirected.
constexpr std::array<const char*, 8> STANDING_STATES = {
    "walk", "run", "kick", "attack_melee", "context_move", "approach_task", "approach_objective", "stand"};

std::string lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative char values
    // other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

REGISTER_CLASS(StateMachineSoldier, "states_soldier/state_machine_soldier")

void StateMachineSoldier::bind(engine::Binder<StateMachineSoldier>& b) {
    BIND_SETTING(b, initial_state, Variant());
    BIND_SETTING(b, current_state, Variant());
    BIND_SETTING(b, states, Dictionary());
    BIND_SETTING(b, me, Variant());
    BIND_METHOD(b, change_state, Dictionary());
    BIND_METHOD(b, on_child_transition);
    BIND_METHOD(b, requires_standing);
}

void StateMachineSoldier::_ready() {
    for (engine::Node* child : get_children()) {
        auto* state = dynamic_cast<SoldierState*>(child);
        if (!state)
            continue;
        states.set(lower(state->get_name()), Variant(state));
        state->connect("transition", engine::Callable(this, "on_child_transition"));
        state->me = me;
    }
}

void StateMachineSoldier::_process(double delta) {
    if (SoldierState* state = current_state.get())
        state->update(delta);
}

void StateMachineSoldier::_physics_process(double delta) {
    if (SoldierState* state = current_state.get())
        state->physics_update(delta);
}

void StateMachineSoldier::change_state(const std::string& name, const Dictionary& params) {
    DynamicSoldier* soldier = me.get();
    if (soldier && soldier->guard_type == "unbothered")
        return;  // a downed soldier never changes state again
    std::string wanted = name;
    Dictionary given = params;
    // A crouched soldier asked for "run" gets "stand_up" with next = "run" and the run's params in
    // next_params. stand_up repeats the request once risen, and `crouching` must be false by then,
    // or this maps it to "stand_up" again and it is dropped. With no current state, the first
    // state is entered directly.
    if (soldier && soldier->crouching && current_state && requires_standing(name)) {
        wanted = "stand_up";
        given = Dictionary();
        given.set("next", name);
        given.set("next_params", params);
    }
    SoldierState* next = find_state(wanted);
    SoldierState* previous = current_state.get();
    // A walk requested during a walk therefore keeps its old target.
    if (!next || next == previous)
        return;
    // Current first: whatever the old state's exit or the new state's enter asks for is
    // weighed against the new state.
    current_state = next;
    if (previous)
        previous->exit();
    // Refreshed on each switch, because `me` may have been set after _ready copied it to the
    // children.
    next->me = me;
    next->enter(given);
}

void StateMachineSoldier::on_child_transition(engine::Object* state, const std::string& new_state_name) {
    if (state && state == current_state.get())
        change_state(new_state_name, Dictionary());
}

bool StateMachineSoldier::requires_standing(const std::string& name) const {
    const std::string key = lower(name);
    return std::find(STANDING_STATES.begin(), STANDING_STATES.end(), key) != STANDING_STATES.end();
}

SoldierState* StateMachineSoldier::find_state(const std::string& name) const {
    return states.get(lower(name)).as<SoldierState>();
}

}  // namespace game

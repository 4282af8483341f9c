#include "game/script/state_machine.h"

#include <algorithm>
#include <cctype>

#include "engine/core/console.h"

namespace game {

using engine::Array;
using engine::Dictionary;
using engine::Variant;

REGISTER_CLASS(StateMachine, "script/state_machine")

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

void StateMachine::bind(engine::Binder<StateMachine>& b) {
    BIND_SETTING(b, initial_state, Variant());
    BIND_SETTING(b, current_state, Variant());
    BIND_SETTING(b, states, Dictionary());
    BIND_METHOD(b, change_state);
    BIND_METHOD(b, chase);
}

void StateMachine::_ready() {
    for (engine::Node* child : get_children()) {
        auto* state = dynamic_cast<State*>(child);
        if (!state) continue;
        states.set(lower(state->get_name()), Variant(state));
        state->connect("transition", engine::Callable(this, [this](const Array& args) {
                           _on_state_transition(args.get(0).as_object(), args.get(1).as_string());
                       }));
    }
    if (State* first = initial_state.get()) switch_to(first, Dictionary());
}

void StateMachine::_process(double delta) {
    if (State* state = current_state.get()) state->update(delta);
}

void StateMachine::_physics_process(double delta) {
    if (State* state = current_state.get()) state->physics_update(delta);
}

void StateMachine::change_state(const std::string& new_state_name) { request_state(new_state_name, Dictionary()); }

void StateMachine::chase(engine::Node* who) {
    if (engine::Node* chaser = get_node_or_null(engine::NodePath("chase_inf"))) chaser->set("target", Variant(who));
    change_state("chase_inf");
}

State* StateMachine::find_state(const std::string& name) const { return states.get(lower(name)).as<State>(); }

void StateMachine::request_state(const std::string& new_state_name, const Dictionary& params) {
    if (changing) {
        waiting.push_back({new_state_name, params});
        return;
    }
    State* next = find_state(new_state_name);
    if (!next || next == current_state.get()) return;
    switch_to(next, params);
}

// A state that asks for itself is left and entered again; only the current state is heard. The
// state being entered is not current until its enter() returns, so what it asks there is ignored:
// it moves on a moment later. The state being left still is, so what it asks in its exit() waits
// for the change to complete, like a change_state made there.
void StateMachine::_on_state_transition(engine::Object* from, const std::string& new_state_name) {
    if (!from || from != current_state.get()) return;
    if (changing) {
        waiting.push_back({new_state_name, Dictionary()});
        return;
    }
    if (State* next = find_state(new_state_name)) switch_to(next, Dictionary());
}

// Changes asked for inside the exit() and enter() calls run after this one, in the order they were
// asked, each judged as a change_state then; a chain that never settles is cut with a warning.
void StateMachine::switch_to(State* next, const Dictionary& params) {
    change(next, params);
    for (int chained = 0; !waiting.empty(); ++chained) {
        if (chained == MAX_CHAINED_CHANGES) {
            engine::console::warn("state machine " + get_path().to_string() + ": states keep asking for changes from "
                                  "inside enter or exit; the rest are dropped");
            waiting.clear();
            break;
        }
        const Request r = waiting.front();
        waiting.erase(waiting.begin());
        State* asked = find_state(r.name);
        if (asked && asked != current_state.get()) change(asked, r.params);
    }
}

// The new state becomes current only once its enter() has returned.
void StateMachine::change(State* next, const Dictionary& params) {
    changing = true;
    if (State* old = current_state.get()) old->exit();
    next->enter(params);
    changing = false;
    current_state = next;
}

}  // namespace game

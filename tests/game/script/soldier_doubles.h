#pragma once

// Small stand-ins for the soldiers, offering only what the registries, records and level facts
// rely on: `team`, `station`, `state`, `perimeter`, `change_state` and the record of a census
// client.

#include <string>

#include "engine/scene/node2d.h"
#include "engine/scene/scene_tree.h"
#include "game/script/census.h"
#include "game/script/state_machine.h"

namespace game::testing {

/// A state that only marks where a soldier is.
class marker_state : public State {
    GCLASS(marker_state, State)
};

/// The classic soldier's run state, known to others by its class name.
class run : public State {
    GCLASS(run, State)
};

/// A classic or scripted soldier: a team, a guard station, a plain machine with the states
/// "watch", "run" and "wall_perimeter", and a side of the camp.
class ClassicSoldierDouble : public engine::Node2D {
    GCLASS(ClassicSoldierDouble, engine::Node2D)
public:
    std::string team = "ally";
    engine::Variant station;
    engine::Handle<StateMachine> state;
    std::string perimeter = "left";

    explicit ClassicSoldierDouble(const std::string& team_name = "ally") : team(team_name) {
        auto* machine = new StateMachine();
        machine->set_name("state_machine");
        State* watch = add_state<marker_state>(machine, "watch");
        add_state<run>(machine, "run");
        add_state<marker_state>(machine, "wall_perimeter");
        machine->initial_state = watch;
        add_child(machine);
        state = machine;
    }

    std::string current_state_name() const {
        State* current = state ? state->current_state.get() : nullptr;
        return current ? current->get_name() : "";
    }
    void change_state(const std::string& name) { state->change_state(name); }

    static void bind(engine::Binder<ClassicSoldierDouble>& b) {
        BIND_SETTING(b, team, "ally");
        BIND_SETTING(b, station, engine::Variant());
        BIND_SETTING(b, state, engine::Variant());
        BIND_SETTING(b, perimeter, "left");
        BIND_METHOD(b, change_state);
    }

private:
    template <class S>
    static State* add_state(StateMachine* machine, const char* name) {
        auto* s = new S();
        s->set_name(name);
        machine->add_child(s);
        return s;
    }
};

/// The dynamic soldier as the registries see it: a team and a `change_state` of its own, but no
/// station and no plain machine.
class DynamicSoldierDouble : public engine::Node2D {
    GCLASS(DynamicSoldierDouble, engine::Node2D)
public:
    std::string team = "foe";
    std::string requested_state;

    void change_state(const std::string& name) { requested_state = name; }

    static void bind(engine::Binder<DynamicSoldierDouble>& b) {
        BIND_SETTING(b, team, "foe");
        BIND_METHOD(b, change_state);
    }
};

/// A soldier's record keeping at start: makes an id when it has none and writes its record.
class CensusClientDouble : public engine::Node2D {
    GCLASS(CensusClientDouble, engine::Node2D)
public:
    std::string id;
    double health = 100.0;

    void _ready() override {
        Census* census = Census::of(this);
        if (id.empty()) id = census->new_id();
        if (census->get_soldier(id).empty()) census->record_soldier(id, "camp", health, "krag", get_global_position());
    }
};

}  // namespace game::testing

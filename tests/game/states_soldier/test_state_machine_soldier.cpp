// The soldier's machine: its rules for a request, the order in which it switches, who it hears,
// and the line each state writes when it has no soldier to drive.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/class_db.h"
#include "tests/game/elements/soldier_fixture.h"

namespace game::testing {
namespace {

using engine::Dictionary;
using engine::Variant;

/// Writes what it lives through, with the machine's current state at that moment.
class probe : public SoldierState {
    GCLASS(probe, SoldierState)
public:
    // One list shared by the probes of a test, so their entries interleave in the order they
    // happen. It must be set before a probe is entered or left, because note() dereferences it
    // unchecked.
    std::shared_ptr<std::vector<std::string>> log;
    std::string asks_for;  // requested from inside enter, when set

    void enter(const Dictionary& p) override {
        note("enter");
        // Asked only after the note, so "enter asker" is logged ahead of whatever the request sets
        // off.
        if (!asks_for.empty())
            me->change_state(asks_for);
    }
    void exit() override { note("exit"); }

private:
    // Reads the current state from the parent machine at the moment of the call, not from the
    // probe itself. That is how "exit first (current asker)" can show that the machine had already
    // moved on while the old state was leaving. It writes "none" when the parent is no
    // StateMachineSoldier or nothing is current.
    void note(const char* what) {
        auto* machine = dynamic_cast<StateMachineSoldier*>(get_parent());
        SoldierState* now = machine ? machine->current_state.get() : nullptr;
        log->push_back(std::string(what) + " " + get_name() + " (current " + (now ? now->get_name() : "none") + ")");
    }
};

class SoldierMachineTest : public SoldierTest {
protected:
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();

    // The name given here is both what change_state() looks for and what the log shows. Name, log
    // and request are filled in before the probe joins the machine, so it is complete from its
    // first entry on.
    void add_probe(DynamicSoldier& soldier, const char* name, const char* asks_for = "") {
        auto* state = new probe();
        state->set_name(name);
        state->log = log;
        state->asks_for = asks_for;
        soldier.get_node("state_machine")->add_child(state);
    }
};

struct RequestCase {
    const char* name;
    bool crouching;
    const char* guard_type;
    const char* first;  // the state running before the request, with a target of 100
    const char* request;
    const char* expected_state;
    // A dropped request must leave old_target (100) here and an accepted one new_target (300).
    // This tells the two apart even in the "run" to "run" row, where the state name is the same
    // either way.
    Dictionary expected_params;
};

TEST_F(SoldierMachineTest, RequestsFollowTheSoldiersRules) {
    const Dictionary old_target = dict({{"target_position", 100.0}});
    const Dictionary new_target = dict({{"target_position", 300.0}});
    const RequestCase cases[] = {
        {"a calm request switches", false, "steady", "stand", "walk", "walk", new_target},
        {"names match in any case", false, "steady", "stand", "WALK", "walk", new_target},
        {"an unknown name is dropped", false, "steady", "stand", "watch", "stand", old_target},
        {"the running state keeps its old params", false, "steady", "run", "run", "run", old_target},
        {"crouched, walking needs a rise first", true, "steady", "crouch", "walk", "stand_up",
         dict({{"next", "walk"}, {"next_params", new_target}})},
        {"crouched, standing needs a rise first", true, "steady", "crouch", "stand", "stand_up",
         dict({{"next", "stand"}, {"next_params", new_target}})},
        {"crouched, firing needs none", true, "steady", "crouch", "attack_range", "attack_range", new_target},
        {"crouched, engaging needs none", true, "steady", "crouch", "engage", "engage", new_target},
        {"unbothered, a kick is dropped", false, "unbothered", "downed_lay", "kicked", "downed_lay", old_target},
        {"unbothered, an execution is dropped", false, "unbothered", "downed_lay", "execute", "downed_lay", old_target},
    };
    for (const RequestCase& c : cases) {
        DynamicSoldier* soldier = settled();
        // Leaves whatever state the soldier settled in. If it were already in c.first, the next
        // request would be dropped as one for the running state and old_target would never become
        // its params.
        soldier->change_state("template");
        soldier->change_state(c.first, old_target);
        // Set after the starting state is entered, so the rules these two fields switch on bear on
        // the tested request.
        soldier->crouching = c.crouching;
        soldier->guard_type = c.guard_type;
        // In the crouched "walk" row this ends in stand_up, with next = "walk" and next_params =
        // {target_position: 300}: the wanted state and its params travel inside the params of the
        // rise.
        soldier->change_state(c.request, new_target);
        EXPECT_EQ(state_of(soldier), c.expected_state) << c.name;
        EXPECT_EQ(params_of(soldier), c.expected_params) << c.name;
        soldier->queue_free();
        step();
    }
}

TEST_F(SoldierMachineTest, TheNewStateIsCurrentBeforeTheOldExitsAndARequestFromEnterIsObeyed) {
    DynamicSoldier* soldier = spawn(0, "ally", [&](DynamicSoldier& s) {
        s.initial_state = "";
        add_probe(s, "first");
        add_probe(s, "asker", "last");
        add_probe(s, "last");
    });
    soldier->change_state("first");
    // The asker becomes current, "first" exits, the asker enters and asks for "last"; then "last"
    // is current while the asker exits, and enters after it. Five entries in all, the first being
    // the entry of "first".
    soldier->change_state("asker");
    EXPECT_EQ(*log, (std::vector<std::string>{
                        "enter first (current first)",
                        "exit first (current asker)",
                        "enter asker (current asker)",
                        "exit asker (current last)",
                        "enter last (current last)",
                    }));
    EXPECT_EQ(state_of(soldier), "last");
}

TEST_F(SoldierMachineTest, OnlyTheCurrentStatesTransitionIsHeardAndItKeepsTheRules) {
    DynamicSoldier* soldier = settled();
    StateMachineSoldier* machine = soldier->machine();
    soldier->change_state("run", dict({{"target_position", 100.0}}));
    SoldierState* walk = machine->find_state("walk");
    SoldierState* run = machine->find_state("run");

    // The sender passes itself and the name it wants. Had the machine listened to walk, the
    // soldier would now be in "stand".
    walk->emit_signal("transition", walk, "stand");
    EXPECT_EQ(state_of(soldier), "run") << "a state that is not running is not heard";

    run->emit_signal("transition", run, "run");
    // The signal carries a name but no params, so entering run afresh would lose the target and
    // this lookup would give its fallback of 0 instead of 100.
    EXPECT_EQ(params_of(soldier).get("target_position", Variant(0.0)).as_float(), 100.0)
        << "asking for itself is a request for the running state: dropped";

    soldier->crouching = true;
    run->emit_signal("transition", run, "walk");
    EXPECT_EQ(state_of(soldier), "stand_up") << "a transition rises first too";
    // next_params is empty because a transition has none to hand on, unlike change_state() with a
    // target.
    EXPECT_EQ(params_of(soldier), dict({{"next", "walk"}, {"next_params", Dictionary()}}));
}

TEST_F(SoldierMachineTest, TheSoldiersOwnRequestForwardsAndAMachinelessSoldierIgnoresIt) {
    DynamicSoldier* soldier = spawn(0, "ally", [](DynamicSoldier& s) {
        engine::Node* machine = s.get_node("state_machine");
        // Removing the child only detaches it from the soldier, so the test has to delete it as
        // well.
        s.remove_child(machine);
        delete machine;
    });
    step(2);
    EXPECT_EQ(state_of(soldier), "");
    soldier->change_state("stand");
    EXPECT_EQ(state_of(soldier), "");
}

TEST_F(SoldierMachineTest, EveryStateWithoutItsSoldierWritesItsLine) {
    // Each pair holds the class name under states_soldier/, also used as the node name, and the
    // label expected in the error line. The two can differ: stand_up, crouch and template all
    // write "state", and engine class engage_new writes "engage".
    const std::pair<const char*, const char*> states[] = {
        {"decide_context", "decide_context"}, {"decide_guard", "decide_guard"},
        {"decide_alert", "decide_alert"},     {"approach_task", "approach_task"},
        {"approach_objective", "approach_objective"}, {"context_move", "context_move"},
        {"walk", "walk"},                     {"run_new", "run_new"},
        {"stand", "stand"},                   {"stand_up", "state"},
        {"crouch", "state"},                  {"sense", "sense"},
        {"downed_lay", "soldier downed lay"}, {"downed_lean", "soldier downed lean"},
        {"downed_wall", "soldier downed wall"}, {"template", "state"},
        {"engage_new", "engage"},         {"find_weapon", "find_weapon"},
        {"attack_range", "attack_range"},     {"attack_melee", "attack_melee"},
        {"kick", "kick"},                     {"kicked", "kicked"},
        {"execute", "execute"},
    };
    auto* machine = new StateMachineSoldier();
    for (const auto& [script, label] : states) {
        auto* state = dynamic_cast<SoldierState*>(engine::ClassDB::create(std::string("states_soldier/") + script));
        ASSERT_NE(state, nullptr) << script;
        state->set_name(script);
        machine->add_child(state);
    }
    // The machine hangs under the level and not under a soldier, and its states are already in
    // place when it joins the tree.
    level->add_child(machine);
    for (const auto& [script, label] : states) {
        // Cleared before each switch, so the comparison below demands exactly one line: the
        // previous state must leave silently and the new one must complain once.
        clear_lines();
        machine->change_state(script, Dictionary());
        EXPECT_EQ(lines(), std::vector<std::string>{std::string("ERROR: ") + label + ": 'me' is invalid"}) << script;
    }
    // The list still holds the line of the last state, "execute"; two more frames must not add to
    // it.
    step(2);  // and no decision follows
    EXPECT_EQ(lines().size(), 1u);
}

}  // namespace
}  // namespace game::testing

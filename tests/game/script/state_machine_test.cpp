/*
 * Drives StateMachine and StateMachineParams with small states that record what is done to them.
 * The probes of a test write to one shared log, so the order of exits and enters across states can
 * be compared as a list. Requests reach a machine in two ways, which the tests keep apart:
 * change_state, called from outside or by name from a state, and a transition that a state emits
 * itself. A machine collects its states and enters the initial one when it joins the tree, so
 * children, names and initial_state must be set before add().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "engine/scene/packed_scene.h"
#include "engine/scene/resources.h"

#include "game/script/state_machine.h"
#include "game/script/state_machine_params.h"
#include "tests/harness/test_tree.h"

namespace game::testing {
namespace {

using engine::Dictionary;
using Log = std::vector<std::string>;

/// Records its enters and exits, and can ask for a transition or call its machine's change_state
/// from inside either.
class probe : public State {
    GCLASS(probe, State)
public:
    Log* log = nullptr;
    std::string ask_on_enter;
    std::string ask_on_exit;
    std::string change_on_enter;
    std::string change_on_exit;
    Dictionary change_params;
    // Starts out non-empty so that a state entered with no parameters, which leaves this empty,
    // can be told from one that was never entered.
    Dictionary last_params{{"never", "entered"}};
    int updates = 0;
    int physics_updates = 0;

    // The parameters are stored before any request is made. Requests come last, when this enter is
    // already in the log, so whatever they cause shows up after it.
    void enter(const Dictionary& params) override {
        last_params = params;
        log->push_back("enter:" + get_name());
        if (!ask_on_enter.empty()) emit_transition(ask_on_enter);
        if (!change_on_enter.empty()) change(change_on_enter);
    }
    void exit() override {
        log->push_back("exit:" + get_name());
        if (!ask_on_exit.empty()) emit_transition(ask_on_exit);
        if (!change_on_exit.empty()) change(change_on_exit);
    }
    // by name, as a creature's script calls its machine (the plain one takes no parameters)
    void change(const std::string& name) {
        // The plain machine's change_state takes one argument, so the two-argument call is made
        // only when there is something to pass. It needs a StateMachineParams as the direct
        // parent.
        if (change_params.empty())
            get_parent()->call("change_state", name);
        else
            get_parent()->call("change_state", name, change_params);
    }
    void update(double) override { ++updates; }
    void physics_update(double) override { ++physics_updates; }
    // Lets a test emit the transition at a moment of its choosing, outside enter and exit, even
    // when this state is not the current one.
    void ask(const std::string& next) { emit_transition(next); }
};

/// A state of the plain kind: its enter takes no parameters.
class plain_probe : public State {
    GCLASS(plain_probe, State)
public:
    int enters = 0;
    // Overrides the form without parameters, whereas probe overrides the one with them; a machine
    // has to reach both.
    void enter() override { ++enters; }
};

/// The chase state of the earlier infected: its machine sets `target` by name.
class chase_inf : public State {
    GCLASS(chase_inf, State)
public:
    engine::Handle<engine::Node> target;
    static void bind(engine::Binder<chase_inf>& b) { BIND_SETTING(b, target, engine::Variant()); }
};

class StateMachineTest : public engine::testing::TestTree {
protected:
    Log log;

    /// A machine with one probe per name, plus a child that is no state, added to the tree.
    template <class M = StateMachine>
    M* machine_with(std::initializer_list<const char*> names, const char* initial = nullptr) {
        // The whole subtree is built before add(), since joining the tree enters the initial
        // state, and that enter already writes through `log`. With `initial` null the machine
        // starts with no current state.
        auto* machine = new M();
        machine->set_name("state_machine");
        for (const char* name : names) {
            auto* state = new probe();
            state->set_name(name);
            state->log = &log;
            machine->add_child(state);
            if (initial && std::string(initial) == name) machine->initial_state = state;
        }
        // Gives each machine a child that must be left out of `states` and that change_state must
        // not reach.
        auto* other = new engine::Node();
        other->set_name("not_a_state");
        machine->add_child(other);
        add(machine);
        return machine;
    }

    // Looks the child up by its exact node name, not by the lower-case key, so "WATCH" and "Watch"
    // can be told apart.
    static probe* state(StateMachine* machine, const char* name) {
        return machine->get_node_as<probe>(engine::NodePath(name));
    }
    // Gives the node name in its own case, so "Idle" and not the key "idle", or an empty string
    // while no state is current.
    static std::string current(StateMachine* machine) {
        State* s = machine->current_state.get();
        return s ? s->get_name() : "";
    }
};

TEST_F(StateMachineTest, StartKeysStateChildrenByLowerCaseNameAndEntersInitialState) {
    // "WATCH" and "Watch" are different node names but share the key "watch", so three states give
    // two keys.
    auto* machine = machine_with({"Idle", "WATCH", "Watch"}, "Idle");

    EXPECT_EQ(machine->states.keys(), (engine::Array{"idle", "watch"}));
    EXPECT_EQ(machine->states.get("watch").as<State>(), state(machine, "Watch"));  // the later child wins
    EXPECT_FALSE(machine->states.has("not_a_state"));
    EXPECT_EQ(log, (Log{"enter:Idle"}));
    EXPECT_EQ(current(machine), "Idle");
}

TEST_F(StateMachineTest, CurrentStateRunsEveryFrameAndPhysicsStep) {
    auto* machine = machine_with({"idle", "watch"}, "idle");
    for (int i = 0; i < 3; ++i) step();

    // Entering the state during add() counts as no update, so three steps give exactly three of
    // each kind.
    EXPECT_EQ(state(machine, "idle")->updates, 3);
    EXPECT_EQ(state(machine, "idle")->physics_updates, 3);
    EXPECT_EQ(state(machine, "watch")->updates, 0);
}

TEST_F(StateMachineTest, ChangeStateLooksNamesUpInLowerCase) {
    auto* machine = machine_with({"idle", "watch"}, "idle");
    log.clear();

    machine->change_state("WATCH");

    EXPECT_EQ(log, (Log{"exit:idle", "enter:watch"}));
    EXPECT_EQ(current(machine), "watch");
}

TEST_F(StateMachineTest, ChangeStateToCurrentOrUnknownStateDoesNothing) {
    auto* machine = machine_with({"idle", "watch"}, "idle");
    log.clear();

    machine->change_state("idle");
    machine->change_state("no_such_state");
    machine->change_state("not_a_state");

    EXPECT_TRUE(log.empty());
    EXPECT_EQ(current(machine), "idle");
}

TEST_F(StateMachineTest, StateAskingForItselfIsExitedAndEnteredAgain) {
    auto* machine = machine_with({"idle", "watch"}, "idle");
    log.clear();

    // A transition to the current state restarts it, while change_state to the current state does
    // nothing, as the test before shows. The name is again matched without regard to case.
    state(machine, "idle")->ask("Idle");

    EXPECT_EQ(log, (Log{"exit:idle", "enter:idle"}));
    EXPECT_EQ(current(machine), "idle");
}

TEST_F(StateMachineTest, TransitionFromStateNoLongerCurrentOrToUnknownNameIsIgnored) {
    auto* machine = machine_with({"idle", "watch", "run"}, "idle");
    machine->change_state("watch");
    log.clear();

    // The idle state is still in the tree and can still emit, but a transition counts only when
    // its sender is the current state.
    state(machine, "idle")->ask("run");
    state(machine, "watch")->ask("no_such_state");

    EXPECT_TRUE(log.empty());
    EXPECT_EQ(current(machine), "watch");
}

TEST_F(StateMachineTest, WithoutInitialStateFirstChangeEntersWithoutExit) {
    auto* machine = machine_with({"idle", "watch"});
    // A machine with no current state must get through a frame without running any of its states.
    step();
    EXPECT_EQ(current(machine), "");
    EXPECT_EQ(state(machine, "idle")->updates, 0);

    machine->change_state("watch");

    EXPECT_EQ(log, (Log{"enter:watch"}));
    EXPECT_EQ(current(machine), "watch");
}

// A change never nests inside another. What is asked for while a state is being left or entered
// runs once that change is complete, except a transition from the state being entered, which is
// not current yet and is ignored.
TEST_F(StateMachineTest, RequestsFromInsideExitOrEnterRunAfterTheChange) {
    struct Case {
        const char* name;
        const char* asker;
        bool on_exit, by_transition;
        const char* wants;
        Log log;
    };
    // When watch asks for a transition from its enter, idle is still the current state, so the
    // request is dropped. A change_state to watch made there waits instead, and by the time it
    // runs watch is current, so it does nothing.
    const Log to_watch = {"exit:idle", "enter:watch"};
    // The request made while idle is left, or by change_state while watch is entered, waits until
    // watch is current and then runs as a full change of its own. Run is therefore never entered
    // before watch, and watch still gets its exit.
    const Log then_run = {"exit:idle", "enter:watch", "exit:watch", "enter:run"};
    const Case cases[] = {
        {"transition of the state entered", "watch", false, true, "run", to_watch},
        {"transition of the state left", "idle", true, true, "run", then_run},
        {"change_state in enter", "watch", false, false, "run", then_run},
        {"change_state in exit", "idle", true, false, "run", then_run},
        {"change_state to the state entered", "watch", false, false, "watch", to_watch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* machine = machine_with<StateMachineParams>({"idle", "watch", "run"}, "idle");
        probe* asker = state(machine, c.asker);
        // Sets one of the asker's four request fields; the others stay empty and ask for nothing.
        if (c.by_transition)
            (c.on_exit ? asker->ask_on_exit : asker->ask_on_enter) = c.wants;
        else
            (c.on_exit ? asker->change_on_exit : asker->change_on_enter) = c.wants;
        asker->change_params = Dictionary{{"target_position", 40.0}};
        // Entering idle when the machine was added has already been logged; the expected lists
        // begin after that.
        log.clear();

        machine->change_state("watch");

        EXPECT_EQ(log, c.log);
        // Each expected log ends with an enter, and "enter:" is six characters long, so
        // "enter:run" gives "run".
        EXPECT_EQ(current(machine), c.log.back().substr(6));
        // Transitions carry no parameters, and in the last case run is never entered, so neither
        // is checked here.
        if (!c.by_transition && std::string(c.wants) == "run") {
            EXPECT_EQ(state(machine, "run")->last_params, asker->change_params);  // its parameters go with it
        }
        // The free takes effect in the step, so that the next case does not run beside this
        // machine.
        machine->queue_free();
        step();
    }
}

TEST_F(StateMachineTest, StatesThatKeepAskingFromEnterAreCutShortWithAWarning) {
    auto* machine = machine_with({"a", "b"});
    state(machine, "a")->change_on_enter = "b";
    state(machine, "b")->change_on_enter = "a";

    // There is no initial state, so the log starts with enter:a alone. Each change after that adds
    // two entries, exit:a and enter:b or the reverse, which makes 1 + 2 * 64 = 129. Without a
    // limit the two would go on for ever and this call would not return.
    machine->change_state("a");

    EXPECT_EQ(log.size(), 1u + 2u * 64u);  // the first enter, then 64 changes of an exit and an enter
    EXPECT_EQ(lines().size(), 1u);
    EXPECT_TRUE(printed_containing("keep asking for changes from inside enter or exit"));
}

TEST_F(StateMachineTest, ChaseSetsTargetOfChaseStateAndEntersIt) {
    auto* machine = new StateMachine();
    auto* chaser = new chase_inf();
    chaser->set_name("chase_inf");
    machine->add_child(chaser);
    add(machine);
    auto* prey = new engine::Node();
    add(prey);

    // The target has to be in place along with the change of state, and the test never sets it on
    // the state itself.
    machine->chase(prey);

    EXPECT_EQ(chaser->target.get(), prey);
    EXPECT_EQ(machine->current_state.get(), chaser);
}

TEST_F(StateMachineTest, ParamsMachineHandsParametersOnlyThroughChangeState) {
    auto* machine = machine_with<StateMachineParams>({"idle", "walk", "stagger"}, "idle");
    const Dictionary params{{"target_position", 300.0}};
    // Empty and not the starting value of the probe, so the initial state was entered, with no
    // parameters.
    EXPECT_TRUE(state(machine, "idle")->last_params.empty());

    machine->call("change_state", "walk", params);
    EXPECT_EQ(state(machine, "walk")->last_params, params);

    // The parameters walk was entered with must not leak into the state it asks for.
    state(machine, "walk")->ask("stagger");
    EXPECT_TRUE(state(machine, "stagger")->last_params.empty());

    log.clear();
    // Stagger is already current, so the call is dropped together with its parameters.
    machine->change_state("stagger", Dictionary{{"target_position", 5.0}});
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(state(machine, "stagger")->last_params.empty());
}

TEST_F(StateMachineTest, StateWithoutParametersRunsUnderEitherMachine) {
    auto* plain = new StateMachine();
    auto* with_params = new StateMachineParams();
    for (StateMachine* machine : std::vector<StateMachine*>{plain, with_params}) {
        auto* idle = new plain_probe();
        idle->set_name("idle");
        machine->add_child(idle);
        add(machine);
    }

    plain->call("change_state", "idle");
    // The state's enter cannot take the speed, yet the state must still be entered, exactly once.
    with_params->call("change_state", "idle", Dictionary{{"speed", 2.0}});

    EXPECT_EQ(plain->get_node_as<plain_probe>(engine::NodePath("idle"))->enters, 1);
    EXPECT_EQ(with_params->get_node_as<plain_probe>(engine::NodePath("idle"))->enters, 1);
}

// Creature scenes name the initial state by node path and give the states as children.
TEST_F(StateMachineTest, MachineFromASceneFileStartsInItsInitialState) {
    const std::string previous_root = engine::resources::root();
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path res = std::filesystem::temp_directory_path() / ("insurrecto-machine-res-" + std::to_string(::getpid()));
    std::filesystem::create_directories(res);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is loaded.
    std::ofstream(res / "machine.json") << R"({"root": {"name": "state_machine", "script": "script/state_machine",
        "settings": {"initial_state": {"NodePath": "Idle"}},
        "children": [{"name": "Idle", "script": "script/state_aswang"},
                     {"name": "Watch", "script": "script/state_aswang"},
                     {"name": "note", "class": "Node"}]}})";
    engine::resources::set_root(res.string());
    // Cleared here so that no scene cached under the earlier root is used, and again after loading
    // so that "machine" does not stay known to later tests.
    engine::clear_scene_cache();
    engine::Node* loaded = engine::instantiate_scene("machine");
    // The root is shared by the whole process, so it is put back before the first ASSERT, which
    // would return from the test on failure and skip the rest.
    engine::resources::set_root(previous_root);
    engine::clear_scene_cache();
    std::filesystem::remove_all(res);
    ASSERT_NE(loaded, nullptr) << (lines().empty() ? "" : lines().front());
    auto* machine = dynamic_cast<StateMachine*>(add(loaded));
    ASSERT_NE(machine, nullptr);

    // The path in the settings has to match the node name exactly, while the change to "watch"
    // below finds the child named Watch through its lower-case key.
    EXPECT_EQ(current(machine), "Idle");
    EXPECT_EQ(machine->states.keys(), (engine::Array{"idle", "watch"}));
    machine->call("change_state", "watch");
    EXPECT_EQ(current(machine), "Watch");
}

}  // namespace
}  // namespace game::testing

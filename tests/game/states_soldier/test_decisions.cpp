// The five decision states: what each picks from the soldier's context, guard type, errand,
// objective and enemy, always one frame after it is entered, and how a chain of decisions
// advances one step a frame.

#include <functional>
#include <vector>

#include "tests/game/elements/soldier_fixture.h"

namespace game::testing {
namespace {

using engine::Dictionary;
using engine::Node2D;
using engine::Variant;
using engine::Vector2;

/// An errand of any kind, standing where it is put.
class Errand : public Node2D {
    GCLASS(Errand, Node2D)
public:
    // The decisions read this name: beside an enemy, "rigid_weapon" is still fetched while
    // "patrol_node" and "post" give way.
    std::string task_name;
    static void bind(engine::Binder<Errand>& b) { BIND_SETTING(b, task_name, ""); }
};

// The cases are lambdas outside the fixture that take it by reference, so what they call on it
// must be public here.
class DecisionTest : public SoldierTest {
public:  // the cases arrange through it
    using SoldierTest::level;

    // `x` is a place in the level, not a distance from the soldier. The errand stays in the level
    // after its case, and a later soldier ignores it because only its own `task` counts.
    Node2D* errand(const std::string& kind, double x) {
        auto* e = new Errand();
        e->task_name = kind;
        e->position = Vector2(x, 0);
        level->add_child(e);
        return e;
    }
    // Measured from where the soldier stands now, so 201 and 199 are true distances to either side
    // of the 200 limit.
    Node2D* marker(double dx, DynamicSoldier* from) {
        return SoldierTest::marker(from->get_global_position() + Vector2(dx, 0));
    }
};

struct DecisionCase {
    const char* name;
    const char* decision;
    // Runs on a settled soldier before the decision is entered, so the decision already finds
    // everything in place.
    std::function<void(DecisionTest&, DynamicSoldier&)> arrange;
    // The state after exactly one step. It equals `decision` where the soldier is expected to
    // wait.
    const char* next;
};

TEST_F(DecisionTest, EachDecisionPicksItsNextStateOneFrameLate) {
    const DecisionCase cases[] = {
        {"guard context", "decide_context", [](auto&, auto& s) { s.context = "guard"; }, "decide_guard"},
        {"alert context", "decide_context", [](auto&, auto& s) { s.context = "alert"; }, "decide_alert"},
        {"peaceful: no such decision, it waits", "decide_context", [](auto&, auto& s) { s.context = "peace"; },
         "decide_context"},
        {"calm with an errand", "decide_guard", [](auto& t, auto& s) { s.task = t.errand("patrol_node", 900); },
         "approach_task"},
        {"calm, objective at 201", "decide_guard", [](auto& t, auto& s) { s.objective = t.marker(201, &s); },
         "approach_objective"},
        {"calm, objective at 199", "decide_guard", [](auto& t, auto& s) { s.objective = t.marker(-199, &s); },
         "stand"},
        {"calm, nothing to do", "decide_guard", [](auto&, auto&) {}, "stand"},
        {"posted, objective far: the guard type does not change the choice", "decide_guard",
         [](auto& t, auto& s) {
             // 600 is well past the 200 limit, and "post" does not hold the soldier back here; the
             // refusal to leave comes later, in `context_move`.
             s.guard_type = "post";
             s.objective = t.marker(600, &s);
         },
         "approach_objective"},
        {"calm, objective gone", "decide_guard",
         [](auto& t, auto& s) {
             // The marker is deleted while the soldier still refers to it. The decision has to see
             // that as no objective and must not touch the dead node.
             Node2D* gone = t.marker(500, &s);
             s.objective = gone;
             t.level->remove_child(gone);
             delete gone;
         },
         "stand"},
        {"alert, a patrol waits for the enemy", "decide_alert",
         [](auto& t, auto& s) {
             s.task = t.errand("patrol_node", 300);
             s.enemy = t.marker(600, &s);
         },
         "engage"},
        {"alert, a post waits for the search", "decide_alert", [](auto& t, auto& s) { s.task = t.errand("post", 300); },
         "sense"},
        {"alert, a weapon is still fetched", "decide_alert",
         [](auto& t, auto& s) {
             // The same distances as in the patrol case above, errand at 300 and enemy at 600;
             // only the errand's name turns the choice.
             s.task = t.errand("rigid_weapon", 300);
             s.enemy = t.marker(600, &s);
         },
         "approach_task"},
        {"alert with an enemy", "decide_alert", [](auto& t, auto& s) { s.enemy = t.marker(-600, &s); }, "engage"},
        {"alert without one", "decide_alert", [](auto&, auto&) {}, "sense"},
        {"errand to go to", "approach_task", [](auto& t, auto& s) { s.task = t.errand("patrol_node", 300); },
         "context_move"},
        {"errand gone", "approach_task", [](auto&, auto&) {}, "decide_context"},
        {"objective to go to", "approach_objective", [](auto& t, auto& s) { s.objective = t.marker(800, &s); },
         "context_move"},
        {"objective gone", "approach_objective", [](auto&, auto&) {}, "decide_context"},
    };
    for (const DecisionCase& c : cases) {
        DynamicSoldier* soldier = settled();
        c.arrange(*this, *soldier);
        soldier->change_state(c.decision);
        // Entering a decision only queues its choice. Choosing inside `change_state` would fail
        // here, though the state one step later might look right.
        EXPECT_EQ(state_of(soldier), c.decision) << c.name << ": not before the end of the frame";
        step();
        EXPECT_EQ(state_of(soldier), c.next) << c.name;
        // Deletion is queued too, so the step lets this soldier go before the next case spawns its
        // own.
        soldier->queue_free();
        step();
    }
}

TEST_F(DecisionTest, MovesGoToTheErrandOrBesideTheObjective) {
    DynamicSoldier* soldier = settled();
    soldier->task = errand("patrol_node", 340);
    soldier->change_state("approach_task");
    step();
    // The whole dictionary is compared: the errand's own x is the target, and no arrival method is
    // added at this stage.
    EXPECT_EQ(params_of(soldier), dict({{"target_position", 340.0}}));

    soldier->task.reset();
    // The target may fall up to 200 to either side of the objective, so from 600 to 1000 ahead.
    // Twenty rounds sample that spread instead of trusting one result.
    for (int i = 0; i < 20; ++i) {
        soldier->objective = marker(800, soldier);
        soldier->change_state("approach_objective");
        step();
        ASSERT_EQ(state_of(soldier), "context_move");
        EXPECT_NEAR(target_of(soldier), soldier->get_global_position().x + 800, 200.0);
        // Leaving `context_move` before its own queued choice runs keeps the soldier from setting
        // off, so the next round starts from the same place.
        soldier->change_state("stand");
    }
}

TEST_F(DecisionTest, ADownedSoldiersPendingDecisionMovesItNoMore) {
    DynamicSoldier* soldier = settled();
    soldier->change_state("decide_context");
    // Set after the decision was queued and before it runs, so the guard type has to be looked at
    // when the choice is made, not when the state is entered.
    soldier->guard_type = "unbothered";
    step(3);
    EXPECT_EQ(state_of(soldier), "decide_context");
}

TEST_F(DecisionTest, AnUnknownContextIsReportedAndTheSoldierWaits) {
    DynamicSoldier* soldier = settled();
    soldier->context = "calm";
    // Drops whatever was printed while the soldier settled, because the check below compares the
    // full list of lines.
    clear_lines();
    soldier->change_state("decide_context");
    step(3);
    EXPECT_EQ(state_of(soldier), "decide_context");
    // Exactly one line after three frames: a decision that finds no answer chooses once and then
    // waits, without trying again each frame.
    EXPECT_EQ(lines(), std::vector<std::string>{"WARNING: Unknown context: calm"});
}

TEST_F(DecisionTest, ADecisionWhoseStateWasLeftInTheSameFrameDoesNothing) {
    DynamicSoldier* soldier = settled();
    soldier->change_state("decide_context");
    // The choice queued a line earlier still comes due at the end of the frame. It must notice
    // that its state is no longer current, or it would pull the soldier out of the kick.
    soldier->kicked(1);
    step(3);
    EXPECT_EQ(state_of(soldier), "kicked");
}

TEST_F(DecisionTest, AStartingSoldierDecidesFromItsInitialState) {
    // `spawn` is used instead of `settled` because the first two hops are what is being watched.
    DynamicSoldier* soldier = spawn();
    EXPECT_EQ(state_of(soldier), "decide_context");
    step();
    EXPECT_EQ(state_of(soldier), "decide_guard");
    step();
    EXPECT_EQ(state_of(soldier), "stand");
}

/// A stand that sends the soldier straight back to its decisions, so they chain for ever.
class restless : public SoldierState {
    GCLASS(restless, SoldierState)
public:
    // The change is asked for while `stand` is still being entered, so `stand` is never the state
    // seen at the end of a frame.
    void enter(const Dictionary& p) override { me->change_state("decide_context"); }
};

TEST_F(DecisionTest, AChainOfDecisionsMovesOneStepAFrameWithoutFloodingTheFrame) {
    DynamicSoldier* soldier = spawn(0, "ally", [&](DynamicSoldier& s) {
        engine::Node* machine = s.get_node("state_machine");
        engine::Node* stand = machine->get_node("stand");
        machine->remove_child(stand);
        delete stand;
        auto* again = new restless();
        // States are asked for by name, so the replacement has to take the old one's name for
        // `decide_guard` to reach it.
        again->set_name("stand");
        machine->add_child(again);
    });
    std::string last = state_of(soldier);
    for (int frame = 0; frame < 600; ++frame) {
        step();
        const std::string now = state_of(soldier);
        // The visible path is `decide_context`, `decide_guard`, `decide_context` and so on. Two
        // hops in one frame would land on the same state again and fail here.
        ASSERT_NE(now, last) << "frame " << frame << ": one step every frame";
        ASSERT_TRUE(now == "decide_context" || now == "decide_guard") << now;
        last = now;
    }
    // A choice queued during a flush has to wait for the next frame; if it ran in the same flush,
    // this endless chain would never let the flush finish.
    EXPECT_FALSE(printed_containing("deferred calls in one flush"));
}

}  // namespace
}  // namespace game::testing

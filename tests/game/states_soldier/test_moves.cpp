// How a soldier goes somewhere: `context_move` choosing the pace, walking and running toward the
// target, and what the arrival leads to (the post, the errand in reach, the next decision).

#include <cmath>
#include <functional>

#include "engine/scene/animation_player.h"
#include "engine/scene/packed_scene.h"
#include "game/elements/patrol_node.h"
#include "tests/game/elements/soldier_fixture.h"

namespace game::testing {
namespace {

using engine::Dictionary;
using engine::Variant;

class MoveTest : public SoldierTest {
protected:
    std::string animation_of(DynamicSoldier* soldier) {
        return soldier->get_node_as<engine::AnimationPlayer>("anim")->get_current_animation();
    }
    // A null `next` makes this the last stop of a route. The link is set before the stop enters
    // the level.
    PatrolNode* stop_at(double x, PatrolNode* next = nullptr) {
        auto* stop = dynamic_cast<PatrolNode*>(engine::instantiate_scene("elements/patrol_node"));
        stop->position = engine::Vector2(x, 0);
        stop->next_node = next;
        level->add_child(stop);
        return stop;
    }
};

struct PaceCase {
    const char* name;
    const char* guard_type;
    const char* context;
    bool crippled;
    const char* next;
    // The move itself may change the context: a soldier that holds its place loses its alert.
    const char* context_after;
};

TEST_F(MoveTest, TheContextMoveChoosesThePaceAtTheEndOfTheFrame) {
    const PaceCase cases[] = {
        {"calm walks", "steady", "guard", false, "walk", "guard"},
        {"peaceful walks", "turning", "peace", false, "walk", "peace"},
        {"alert runs", "turning", "alert", false, "run", "alert"},
        {"crippled and alert walks", "steady", "alert", true, "walk", "alert"},
        {"posted guards instead", "post", "guard", false, "decide_guard", "guard"},
        {"posted and alert calms down to guard", "post", "alert", false, "decide_guard", "guard"},
        {"permanent and alert calms down to guard", "permanent", "alert", true, "decide_guard", "guard"},
        {"an unknown context stays", "steady", "sleepy", false, "context_move", "sleepy"},
    };
    for (const PaceCase& c : cases) {
        // A new soldier for each case, because the move can change the context and would carry it
        // into the next one.
        DynamicSoldier* soldier = settled();
        soldier->guard_type = c.guard_type;
        soldier->context = c.context;
        soldier->crippled = c.crippled;
        soldier->change_state("context_move", dict({{"target_position", 600.0}, {"on_arrive", "to_post"}}));
        // The pace is chosen at the end of the frame, so the soldier can still be sent elsewhere
        // until then.
        EXPECT_EQ(state_of(soldier), "context_move") << c.name;
        step();
        // The guard type is weighed before the pace: "permanent" guards even when alert and
        // crippled, and being crippled matters only to a soldier free to move.
        EXPECT_EQ(state_of(soldier), c.next) << c.name;
        EXPECT_EQ(soldier->context, c.context_after) << c.name;
        if (std::string(c.next) == "walk" || std::string(c.next) == "run") {
            // The target and the arrival method must reach the pace unchanged, because it is the
            // walk or run that arrives and uses them.
            EXPECT_EQ(params_of(soldier), dict({{"target_position", 600.0}, {"on_arrive", "to_post"}})) << c.name;
        }
        soldier->queue_free();
        step();
    }
}

TEST_F(MoveTest, AMoveWithoutAnArrivalMethodPassesOnAnEmptyOne) {
    DynamicSoldier* soldier = settled();
    soldier->change_state("context_move", dict({{"target_position", -300.0}}));
    step();
    // The missing key is filled in with an empty string, so the walk or run receives both keys
    // when it comes through `context_move`.
    EXPECT_EQ(params_of(soldier), dict({{"target_position", -300.0}, {"on_arrive", ""}}));
}

struct GaitCase {
    const char* state;
    // A place in the level, not a distance; the heading comes from comparing it with the soldier's
    // start.
    double target;
    double share;  // of the soldier's speed
    const char* animation;
};

TEST_F(MoveTest, WalkingAndRunningHeadForTheTargetAtTheirPace) {
    const GaitCase cases[] = {
        {"walk", 800.0, 1.0 / 3.0, "walk"},
        {"walk", -800.0, 1.0 / 3.0, "walk"},
        {"run", 800.0, 1.0, "run"},
        {"run", -800.0, 1.0, "run"},
    };
    for (const GaitCase& c : cases) {
        DynamicSoldier* soldier = settled();
        const double start = soldier->get_global_position().x;
        soldier->change_state(c.state, dict({{"target_position", c.target}}));
        // Checked before any frame has run: the soldier turns as it enters the state.
        EXPECT_EQ(soldier->facingRight, c.target > start) << c.state << " " << c.target;
        step(30);
        const double heading = c.target > start ? 1.0 : -1.0;
        EXPECT_NEAR(soldier->velocity.x, heading * soldier->speed * c.share, 1e-9) << c.state;
        // 30 frames are half a second, so a walk covers speed / 3 * 0.5, a sixth of the speed. The
        // margin is two frames of travel, 2 / 60 = 1 / 30 of a second.
        EXPECT_NEAR(soldier->get_global_position().x - start, heading * soldier->speed * c.share * 0.5,
                    soldier->speed * c.share / 30)
            << c.state << ": half a second on its way";
        EXPECT_EQ(animation_of(soldier), c.animation);
        // Any other state would do; the standing animation has to come from leaving the move,
        // since nothing is stepped in between.
        soldier->change_state("template");
        EXPECT_EQ(animation_of(soldier), "stand") << c.state << ": leaving it stands";
        soldier->queue_free();
        step();
    }
}

TEST_F(MoveTest, AMoveArrivesOnceWithinTwentyUnitsAndThenHoldsStill) {
    for (const char* state : {"walk", "run"}) {
        DynamicSoldier* soldier = settled();
        const double x = soldier->get_global_position().x;
        soldier->task = stop_at(x + 15.0);  // a route's last stop: the arrival leaves it where it is
        SignalRecorder arrivals(soldier, std::string(state) + "_done");
        // 15 units is inside the reach of 20, so the soldier has arrived before it takes a step.
        soldier->change_state(state, dict({{"target_position", x + 15.0}}));
        step(60);
        EXPECT_EQ(state_of(soldier), state);
        // The soldier stays in the state for 60 frames within reach of its target, so an arrival
        // reported each frame would count far more than one.
        EXPECT_EQ(arrivals.count(), 1u) << state << ": once, naming the state";
        ASSERT_EQ(arrivals.last().size(), 1u);
        // The signal carries the state that arrived, which lets the listener tell whether that
        // state is still the current one.
        EXPECT_EQ(arrivals.last()[0].as<SoldierState>(), soldier->machine()->find_state(state));
        EXPECT_EQ(soldier->velocity.x, 0.0) << state;
        // The remaining 15 units are never walked; within reach counts as there.
        EXPECT_NEAR(soldier->get_global_position().x, x, 1e-6) << state << ": it does not press on";
        soldier->queue_free();
        step();
    }
}

struct ArrivalCase {
    const char* name;
    const char* on_arrive;
    double task_at;  // from the soldier; 0: no errand
    const char* guard_type;
};

TEST_F(MoveTest, TheArrivalPostsTakesTheErrandInReachOrDecides) {
    const ArrivalCase cases[] = {
        {"nothing to do: it decides", "", 0, "steady"},
        {"a post to hold", "to_post", 0, "post"},
        {"an unknown arrival method is passed over", "sit_down", 0, "steady"},
        {"an errand at 100: done", "", 100, "steady"},
        {"an errand at 101: out of reach", "", 101, "steady"},
    };
    for (const ArrivalCase& c : cases) {
        DynamicSoldier* soldier = settled();
        const engine::Vector2 at = soldier->get_global_position();
        // Far away and never visited: it only shows whether the errand was done, since doing it
        // hands the soldier the next stop.
        PatrolNode* next = stop_at(-2000);
        PatrolNode* errand = nullptr;
        if (c.task_at > 0) {
            errand = stop_at(0, next);
            // Placed by global position after entering the level, so that 100 and 101 are exact
            // distances from the soldier.
            errand->set_global_position(at + engine::Vector2(c.task_at, 0));
        }
        soldier->task = errand;
        // 10 units off, within the reach of 20, so the first tick of the walk is already the
        // arrival.
        soldier->change_state("walk", dict({{"target_position", at.x + 10.0}, {"on_arrive", c.on_arrive}}));
        // One tick called directly, without a frame, so `decide_context` is seen before its queued
        // choice moves the soldier on.
        soldier->machine()->find_state("walk")->physics_update(FRAME);  // there already
        EXPECT_EQ(state_of(soldier), "decide_context") << c.name;
        EXPECT_EQ(soldier->guard_type, c.guard_type) << c.name;
        if (errand) {
            // The limit of 100 is included: at 100 the task becomes the next stop, at 101 it stays
            // the same errand.
            EXPECT_EQ(soldier->task.get(), c.task_at <= 100 ? next : errand) << c.name << ": the errand done or not";
        }
        soldier->queue_free();
        step();
    }
}

TEST_F(MoveTest, AnArrivalHeardFromAStateThatIsNotCurrentIsIgnored) {
    DynamicSoldier* soldier = settled();
    soldier->change_state("walk", dict({{"target_position", 900.0}}));
    SoldierState* run = soldier->machine()->find_state("run");
    // The signal's name fits the current walk but the state it carries does not, so the name alone
    // must not be enough.
    soldier->emit_signal("walk_done", Variant(run));
    // Here name and state agree, but `run` is not current, so this is no arrival either.
    soldier->emit_signal("run_done", Variant(run));
    EXPECT_EQ(state_of(soldier), "walk");
}

TEST_F(MoveTest, ACrouchedSoldierAskedToWalkRisesFirstThenWalksWhereItWasSent) {
    DynamicSoldier* soldier = settled();
    soldier->change_state("crouch");
    step(30);
    ASSERT_TRUE(soldier->crouching);
    EXPECT_EQ(soldier->pose, "crouch");
    soldier->change_state("walk", dict({{"target_position", 700.0}}));
    // The walk is refused while crouching and turned into a rise that remembers it, so no ground
    // is covered in a crouch.
    EXPECT_EQ(state_of(soldier), "stand_up");
    EXPECT_EQ(soldier->velocity.x, 0.0);
    // 30 frames are 0.5 s, enough for the 0.4 s rise and the first frames of the walk.
    step(30);
    EXPECT_FALSE(soldier->crouching);
    EXPECT_EQ(state_of(soldier), "walk");
    EXPECT_EQ(params_of(soldier), dict({{"target_position", 700.0}}));
    EXPECT_GT(soldier->velocity.x, 0.0);
}

TEST_F(MoveTest, APostedSoldierWithAFarObjectiveCyclesInPlaceOneHopAFrame) {
    DynamicSoldier* soldier = settled();
    soldier->guard_type = "post";
    // 500 is over the 200 limit, so `decide_guard` keeps choosing the objective while
    // `context_move` keeps sending a posted soldier back to guard.
    soldier->objective = marker(soldier->get_global_position() + engine::Vector2(500, 0));
    const double x = soldier->get_global_position().x;
    soldier->change_state("decide_guard");
    std::string last = state_of(soldier);
    int hops = 0;
    for (int frame = 0; frame < 600; ++frame) {
        step();
        const std::string now = state_of(soldier);
        // The circle has three states, `decide_guard`, `approach_objective` and `context_move`; a
        // walk or run showing up would mean it left its post.
        ASSERT_TRUE(now == "decide_guard" || now == "approach_objective" || now == "context_move") << now;
        hops += now != last;
        last = now;
    }
    EXPECT_GT(hops, 300) << "it keeps deciding";
    EXPECT_NEAR(soldier->get_global_position().x, x, 1e-6);
    EXPECT_EQ(soldier->context, "guard");
    EXPECT_FALSE(printed_containing("deferred calls in one flush"));
}

TEST_F(MoveTest, ARoutesLastStopLeavesTheSoldierStillInItsWalk) {
    DynamicSoldier* soldier = settled();
    // The stop has no next one, so the task still names it after the arrival and the soldier must
    // not set out for it again.
    soldier->task = stop_at(soldier->get_global_position().x + 200.0);
    soldier->change_state("decide_context");
    int changes = 0;
    std::string pose = soldier->pose;
    for (int frame = 0; frame < 300; ++frame) {
        step();
        // Poses are compared from frame to frame, so a soldier going down and up again is caught
        // even if it ends in the pose it began with.
        changes += soldier->pose != pose;
        pose = soldier->pose;
    }
    EXPECT_EQ(state_of(soldier), "walk");
    // It halts within the reach of 20 and is not moved onto the stop itself.
    EXPECT_NEAR(soldier->get_global_position().x, soldier->task_node()->get_global_position().x, 20.0);
    EXPECT_EQ(soldier->velocity.x, 0.0);
    EXPECT_LE(changes, 1) << "no crouching and standing by turns";
}

}  // namespace
}  // namespace game::testing

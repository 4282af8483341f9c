// The states that hold a soldier in place: standing guard with its idles and turns, crouching and
// rising, the search that grows around it, and the downed poses that end its orders for good.

#include <functional>

#include "engine/physics/collision_shape_2d.h"
#include "engine/scene/animation_player.h"
#include "engine/scene/timer.h"
#include "tests/game/elements/soldier_fixture.h"

namespace game::testing {
namespace {

using engine::Dictionary;
using engine::Vector2;

class IdleTest : public SoldierTest {
public:  // the cases arrange through it
    using SoldierTest::marker;

    engine::AnimationPlayer* anim(DynamicSoldier* s) { return s->get_node_as<engine::AnimationPlayer>("anim"); }
    // The timer hangs below the `stand` state and not directly below the soldier, so renaming
    // either node breaks this path.
    engine::Timer* guard_timer(DynamicSoldier* s) {
        return s->get_node_as<engine::Timer>("state_machine/stand/guard_timer");
    }
    engine::CollisionShape2D* sense_shape(DynamicSoldier* s) {
        return s->get_node_as<engine::CollisionShape2D>("sense/shape");
    }
    /// Runs the guard timer out `ends` times; counts the idles played and the turns.
    std::pair<int, int> guard_watch(DynamicSoldier* s, int ends) {
        int idles = 0, turns = 0;
        for (int i = 0; i < ends; ++i) {
            const bool facing = s->facingRight;
            // Sent by hand, so hundreds of ends pass without running a frame or waiting out the
            // real timer.
            guard_timer(s)->emit_signal("timeout");
            idles += anim(s)->get_current_animation() != "stand";
            turns += s->facingRight != facing;
            // Back to standing before the next end, or one idle still playing would be counted
            // again in the following round.
            s->anim_play("stand");
        }
        return {idles, turns};
    }
};

TEST_F(IdleTest, AGuardStandsStillWeaponDownAndLooksRoundNowAndThen) {
    DynamicSoldier* s = spawn(0, "ally", [](DynamicSoldier& d) { d.primary_name = "krag"; });
    step(3);
    ASSERT_EQ(state_of(s), "stand");
    EXPECT_EQ(s->velocity.x, 0.0);
    EXPECT_NEAR(s->weapon->get("rotation").as_float(), engine::deg_to_rad(DynamicSoldier::WEAPON_REST_ANGLE), 1e-9);
    engine::Timer* timer = guard_timer(s);
    EXPECT_FALSE(timer->is_stopped());
    // The wait is drawn between 8.2 and 12 s. Three frames at 60 a second use up at most 0.05 s of
    // it, which the 0.1 allows for.
    EXPECT_GE(timer->get_time_left(), 8.2 - 0.1);
    EXPECT_LE(timer->get_time_left(), 12.0);

    s->guard_type = "steady";
    auto [idles, turns] = guard_watch(s, 400);
    // With an even chance, 400 ends give 200 idles with a standard deviation of 10, so a margin of
    // 40 is four deviations and chance rarely breaks it.
    EXPECT_NEAR(idles, 200, 40) << "an idle on about half the ends";
    EXPECT_EQ(turns, 0);
    EXPECT_FALSE(timer->is_stopped()) << "it starts again after each end";

    s->guard_type = "turning";
    std::tie(idles, turns) = guard_watch(s, 400);
    EXPECT_NEAR(idles, 200, 40);
    EXPECT_EQ(turns, 400) << "a turn on every end";

    s->guard_type = "post";
    // A post neither idles nor turns, so a single event in 50 ends is already a failure.
    std::tie(idles, turns) = guard_watch(s, 50);
    EXPECT_EQ(idles + turns, 0);
}

TEST_F(IdleTest, AnIdlePlaysItsWholeLengthAndEndsStanding) {
    DynamicSoldier* s = settled();
    s->guard_type = "steady";
    // Each end brings an idle only about half the time, so it is repeated until one starts; 50
    // misses in a row are next to impossible.
    for (int tries = 0; tries < 50 && anim(s)->get_current_animation() == "stand"; ++tries)
        guard_timer(s)->emit_signal("timeout");
    const std::string idle = anim(s)->get_current_animation();
    ASSERT_NE(idle, "stand");
    step(60);
    EXPECT_EQ(anim(s)->get_current_animation(), idle) << "an idle lasts about two seconds";
    // 140 frames in all, about 2.3 s, which is past the end of a two-second idle.
    step(80);
    EXPECT_EQ(anim(s)->get_assigned_animation(), "stand");
}

TEST_F(IdleTest, TheGuardTimerRunsOnlyForACalmStandAndItsHandlersOnlyWhileItStands) {
    DynamicSoldier* s = settled();
    engine::Timer* timer = guard_timer(s);
    s->guard_type = "turning";
    const bool at_start = s->facingRight;
    // Just over the longest wait of 12 s but short of two shortest waits, 16.4 s, so the soldier
    // turns exactly once and cannot have turned back.
    step_seconds(12.1);
    EXPECT_NE(s->facingRight, at_start) << "the timer ends by itself within 12 s";
    s->change_state("template");
    EXPECT_TRUE(timer->is_stopped()) << "stopped on leaving";
    const bool facing = s->facingRight;
    // The timer is already stopped; sending the signal by hand tests the handler's own check that
    // `stand` is the current state.
    timer->emit_signal("timeout");
    EXPECT_EQ(s->facingRight, facing) << "heard while another state runs: nothing";
    s->anim_play("scan");
    // The end of an idle normally brings the standing pose back. Heard from another state, it must
    // leave that state's animation alone.
    s->emit_done("scan_done");
    EXPECT_EQ(anim(s)->get_current_animation(), "scan");

    s->context = "alert";
    s->change_state("stand");
    EXPECT_TRUE(timer->is_stopped()) << "an alert soldier holding stands without the timer";
    // 13 s, longer than the longest wait, so a timer started by mistake would have turned the
    // soldier by now.
    step(60 * 13);
    EXPECT_EQ(s->facingRight, facing);
}

TEST_F(IdleTest, TheRiseGoesOnToWhatWasAskedOrStaysRisen) {
    for (const bool with_next : {true, false}) {
        DynamicSoldier* s = settled();
        s->change_state("crouch");
        step(20);
        ASSERT_TRUE(s->crouching);
        // The rise carries the state to go to and that state's parameters; the empty dictionary is
        // the case where nothing was asked.
        const Dictionary next = with_next ? dict({{"next", "run"}, {"next_params", dict({{"target_position", -900.0}})}})
                                          : Dictionary();
        s->change_state("stand_up", next);
        EXPECT_EQ(anim(s)->get_current_animation(), "toStand");
        // 12 frames are 0.2 s, half of the rise: the crouch flag is already cleared while the
        // state still has to hold.
        step(12);
        EXPECT_FALSE(s->crouching) << "cleared during the rise";
        EXPECT_EQ(state_of(s), "stand_up") << "the rise takes 0.4 s";
        step(12);
        if (with_next) {
            EXPECT_EQ(state_of(s), "run");
            EXPECT_EQ(params_of(s), dict({{"target_position", -900.0}}));
        } else {
            // With nothing to go on to, the soldier keeps the `stand_up` state and does not fall
            // back to a decision; only its pose tells that the rise is over.
            EXPECT_EQ(state_of(s), "stand_up");
            EXPECT_EQ(s->pose, "stand");
        }
        s->queue_free();
        step();
    }
}

struct SearchCase {
    const char* name;
    std::function<void(IdleTest&, DynamicSoldier&)> arrange;
    const char* next;
    // The context after the search: it drops to "guard" only when nothing at all is left to go
    // after.
    const char* context;
};

TEST_F(IdleTest, ASearchThatFindsNobodyGoesAfterWhatTheSoldierStillKnowsOf) {
    const SearchCase cases[] = {
        {"the lost enemy: it goes where it was", [](auto& t, auto& s) { s.enemy = t.marker(Vector2(-700, 0)); },
         "context_move", "alert"},
        {"a nominee becomes the enemy", [](auto& t, auto& s) { s.nominated_enemy = t.marker(Vector2(700, 0)); },
         "decide_alert", "alert"},
        {"its objective", [](auto& t, auto& s) { s.objective = t.marker(Vector2(900, 0)); }, "approach_objective",
         "alert"},
        {"nothing: it calms down", [](auto&, auto&) {}, "decide_guard", "guard"},
    };
    for (const SearchCase& c : cases) {
        DynamicSoldier* s = settled();
        s->context = "alert";
        c.arrange(*this, *s);
        s->change_state("sense");
        // Sent by hand in place of a two-second search. The handler acts at once, so the next
        // state is read without a step, before a decision entered here makes its own choice.
        s->emit_done("sensed_none");
        EXPECT_EQ(state_of(s), c.next) << c.name;
        EXPECT_EQ(s->context, c.context) << c.name;
        s->queue_free();
        step();
    }
    DynamicSoldier* s = settled();
    s->nominated_enemy = marker(Vector2(700, 0));
    s->change_state("sense");
    s->emit_done("sensed_none");
    // The nominee is copied into `enemy` and stays nominated, which sets up the next check.
    EXPECT_EQ(s->enemy.get(), s->nominated_enemy.get());
    // Now both an enemy and a nominee are known. The enemy comes first: the target is its -650,
    // not the nominee's 700.
    s->enemy = marker(Vector2(-650, 0));
    s->change_state("sense");
    s->emit_done("sensed_none");
    EXPECT_EQ(params_of(s), dict({{"target_position", -650.0}}));
}

TEST_F(IdleTest, TheSearchGrowsForTwoSecondsAndGivesUpUnlessSomethingCameIn) {
    DynamicSoldier* s = settled();
    EXPECT_TRUE(sense_shape(s)->is_disabled()) << "no search, no area";
    SignalRecorder none(s, "sensed_none");
    s->context = "alert";
    s->change_state("sense");
    step(60);
    EXPECT_FALSE(sense_shape(s)->is_disabled());
    // 500 units after one second, and the search lasts two.
    EXPECT_NEAR(sense_shape(s)->radius, 500, 20);
    // 122 frames in all: about 120 for the two seconds, and the rest for the hop from
    // `decide_guard` to `stand`.
    step(62);
    EXPECT_EQ(none.count(), 1u);
    EXPECT_EQ(state_of(s), "stand") << "nobody found: back on guard";
    EXPECT_EQ(s->context, "guard");
    EXPECT_TRUE(sense_shape(s)->is_disabled());
}

TEST_F(IdleTest, AFoeTheSearchReachesBecomesTheEnemyAndIsEngaged) {
    const auto blind = [](DynamicSoldier& d) { d.canSee = false; };  // only the search finds
    DynamicSoldier* s = spawn(0, "ally", blind);
    // The foe stands at 600 and the friend at 200, so the growing circle meets the friend first
    // and must go on past it.
    DynamicSoldier* foe = spawn(600, "foe", blind);
    DynamicSoldier* friend_near = spawn(-200, "ally", blind);
    step(3);
    s->context = "alert";
    s->change_state("sense");
    step(60);  // 500 units out by now: the friend is passed over
    EXPECT_EQ(state_of(s), "sense");
    // After 80 frames the circle is about 667 units wide from its centre, so it has passed the foe
    // at 600.
    step(20);
    EXPECT_EQ(s->enemy.get(), foe);
    EXPECT_EQ(state_of(s), "run") << "engaged unarmed, it sets out to find a weapon";
    EXPECT_TRUE(sense_shape(s)->is_disabled());
    EXPECT_EQ(state_of(friend_near), "stand");
}

TEST_F(IdleTest, DownedSoldiersLieForGoodAndIgnoreEveryRequestOrderAndKick) {
    for (const char* downed : {"downed_lay", "downed_lean", "downed_wall"}) {
        // The state is set before the soldier starts, so it lies down without passing through a
        // decision.
        DynamicSoldier* s = spawn(0, "ally", [&](DynamicSoldier& d) { d.initial_state = downed; });
        step();
        EXPECT_EQ(state_of(s), downed);
        EXPECT_EQ(s->pose, "lay") << downed;
        EXPECT_EQ(anim(s)->get_assigned_animation(), downed);
        // Nobody set this here: going down does it, and it is what the later requests run up
        // against.
        EXPECT_EQ(s->guard_type, "unbothered");
        s->change_guard_type("turning");
        s->set("context", "alert");
        s->run(400);
        s->post(nullptr);
        s->change_state("stand");
        s->kicked(1);
        s->change_state("execute");
        s->beAlerted("set", marker(Vector2(300, 0)));
        // Several of the requests above may only queue their work, so half a second has to pass
        // before the state proves anything.
        step(30);
        EXPECT_EQ(state_of(s), downed) << downed;
        EXPECT_EQ(s->guard_type, "unbothered") << downed << ": the orders' guard type does not raise it";
        EXPECT_NEAR(s->get_global_position().x, 0, 1e-6);
        s->queue_free();
        step();
    }
}

TEST_F(IdleTest, ACrouchedStartStaysDown) {
    DynamicSoldier* s = spawn(0, "ally", [](DynamicSoldier& d) { d.initial_state = "crouch"; });
    // Half a second is ample for a decision to have raised the soldier, had the crouch led to one.
    step(30);
    EXPECT_EQ(state_of(s), "crouch");
    EXPECT_TRUE(s->crouching);
    EXPECT_EQ(s->pose, "crouch");
}

}  // namespace
}  // namespace game::testing

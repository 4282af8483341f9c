// How a soldier is alerted: by its eyes every 40th physics step, by gunfire and by callers of
// `beAlerted`, and when an alert is refused.

#include "engine/physics/static_body_2d.h"
#include "game/script/teams.h"
#include "tests/game/elements/soldier_fixture.h"

namespace game::testing {
namespace {

using engine::Node;
using engine::Node2D;
using engine::Vector2;

using AlertTest = SoldierTest;

// One row of the alert table. The numbers in `subject`, `enemy` and `nominee` are indices into the
// `bodies` array of the test, so both must keep the same order.
struct AlertCase {
    const char* name;
    const char* context;
    const char* running;   // state before the alert
    const char* mode;
    int subject;           // 0: none, 1: the present enemy, 2: a new body
    bool alerted;          // the alert went through: decide_alert next
    int enemy, nominee;    // who they are afterwards (same numbering)
};

TEST_F(AlertTest, AnAlertIsTakenOrRefusedByContextSubjectAndState) {
    const AlertCase cases[] = {
        {"a calm soldier without a subject", "guard", "stand", "", 0, true, 1, 0},
        {"a calm soldier shown a new body", "guard", "stand", "set", 2, true, 2, 0},
        {"nominated", "guard", "stand", "nominate", 2, true, 1, 2},
        {"an unknown mode stores nothing", "guard", "stand", "tell", 2, true, 1, 0},
        {"already alert, no subject", "alert", "stand", "", 0, false, 1, 0},
        {"already alert, the same enemy", "alert", "stand", "set", 1, false, 1, 0},
        {"already alert, a new enemy", "alert", "stand", "set", 2, true, 2, 0},
        {"aiming", "guard", "attack_range", "set", 2, false, 1, 0},
        {"kicking", "guard", "kick", "", 0, false, 1, 0},
        {"being kicked", "guard", "kicked", "", 0, false, 1, 0},
        {"rising", "guard", "stand_up", "", 0, false, 1, 0},
        {"being executed", "guard", "execute", "", 0, false, 1, 0},
    };
    for (const AlertCase& c : cases) {
        DynamicSoldier* s = settled();
        // Index 0 is null, so "none" can be passed and compared like any other body. In the
        // nominated row the subject is 2, the enemy stays 1 and the nominee becomes 2: the marker
        // at -300 is stored without replacing the one at 300.
        Node* bodies[] = {nullptr, marker(Vector2(300, 0)), marker(Vector2(-300, 0))};
        // Every row starts with an enemy, so a refused alert can be seen to leave it alone and an
        // alert without a subject to keep it.
        s->enemy = bodies[1];
        s->context = c.context;
        // The state has to be entered before the alert, because whether an alert is refused
        // depends on what the soldier is doing at that moment.
        s->change_state(c.running);
        s->beAlerted(c.mode, bodies[c.subject]);
        // Context and enemies change within the call, whereas the state follows at the end of the
        // frame. That is why these checks come before the step and the state is checked on both
        // sides of it.
        EXPECT_EQ(s->context, c.alerted ? "alert" : c.context) << c.name;
        EXPECT_EQ(s->enemy.get(), bodies[c.enemy]) << c.name;
        EXPECT_EQ(s->nominated_enemy.get(), bodies[c.nominee]) << c.name;
        EXPECT_EQ(state_of(s), c.running) << c.name << ": not before the end of the frame";
        step();
        EXPECT_EQ(state_of(s), c.alerted ? "decide_alert" : c.running) << c.name;
        // Freed and stepped away so that the soldier of one row is not around to influence the
        // next.
        s->queue_free();
        step();
    }
}

TEST_F(AlertTest, AnAlertLandingOnAKickOfTheSameFrameLeavesTheKick) {
    DynamicSoldier* s = settled();
    s->beAlerted();
    // The alert has already asked for its state when the kick arrives. The later change must win,
    // while the context set by the alert remains.
    s->kicked(1);
    step();
    EXPECT_EQ(s->context, "alert");
    EXPECT_EQ(state_of(s), "kicked");
}

TEST_F(AlertTest, EyesSeeTheOtherSideOnEveryFortiethPhysicsStep) {
    // The foe stands at 900 and looks left, so the ally at 0 is within its 950. The ally also
    // looks left, away from the foe, and only one of them can see the other.
    DynamicSoldier* foe = spawn(900, "foe", [](DynamicSoldier& d) {
        d.spawn_facingRight = false;
        d.stats_selection_type = "manual";  // eyes 950 long
    });
    DynamicSoldier* ally = spawn(0, "ally", [](DynamicSoldier& d) { d.spawn_facingRight = false; });
    SignalRecorder alerted(foe, "soldier_alerted");
    // Stops one step short of a multiple of the period: with 40 that is frame 39, 79 and so on.
    // The next step is then the one on which eyes look, and each step before it must leave the foe
    // on guard.
    while (tree().get_physics_frame() % DynamicSoldier::VISION_PERIOD != DynamicSoldier::VISION_PERIOD - 1) {
        step();
        ASSERT_EQ(foe->context, "guard");
    }
    step();
    EXPECT_EQ(foe->context, "alert");
    EXPECT_EQ(foe->enemy.get(), ally);
    EXPECT_EQ(alerted.count(), 1u);
    EXPECT_EQ(ally->context, "guard") << "the ally looks away";
    // A full period brings exactly one more look, which finds the same enemy and must not signal
    // again.
    step(DynamicSoldier::VISION_PERIOD);
    EXPECT_EQ(alerted.count(), 1u) << "its own enemy again is no news";
}

TEST_F(AlertTest, WallsAndBlindfoldsStopTheEyes) {
    DynamicSoldier* foe = spawn(900, "foe", [](DynamicSoldier& d) {
        d.spawn_facingRight = false;
        d.stats_selection_type = "manual";
    });
    spawn(0, "ally");
    // The block spans x from 400 to 420 and so stands between the foe at 900 and the ally at 0.
    add_block(400, -300, 420, 0);
    // One step more than the period contains a looking step wherever in the period the count
    // happens to start.
    step(DynamicSoldier::VISION_PERIOD + 1);
    EXPECT_EQ(foe->context, "guard") << "walls block sight";

    // The block is not between -900 and the ally at 0, so it plays no part in what this soldier
    // fails to see.
    DynamicSoldier* blind = spawn(-900, "foe", [](DynamicSoldier& d) { d.canSee = false; });
    step(DynamicSoldier::VISION_PERIOD + 1);
    EXPECT_EQ(blind->context, "guard");
}

TEST_F(AlertTest, FoeEyesAlsoStopAtLayerSevenBodies) {
    DynamicSoldier* foe = spawn(900, "foe", [](DynamicSoldier& d) {
        d.spawn_facingRight = false;
        d.stats_selection_type = "manual";
    });
    DynamicSoldier* ally = spawn(-900, "ally", [](DynamicSoldier& d) { d.stats_selection_type = "manual"; });
    // Left at the origin, it lies 900 from each soldier and within the 950 of both. They
    // themselves are 1800 apart, too far to see one another.
    auto* lookout = new engine::StaticBody2D();  // something on the layer foes watch, in group `soldier`
    lookout->set_collision_layer(teams::bit(7));
    lookout->add_to_group("soldier");
    auto* shape = new engine::CollisionShape2D();
    shape->size = Vector2(20, 100);
    // A shape is placed by its centre, so 100 high at -50 reaches from -100 to the ground at 0.
    shape->position = Vector2(0, -50);
    lookout->add_child(shape);
    level->add_child(lookout);
    step(DynamicSoldier::VISION_PERIOD + 1);
    EXPECT_EQ(foe->enemy.get(), lookout);
    EXPECT_EQ(ally->context, "guard") << "allies look through it";
}

TEST_F(AlertTest, AnAimingSoldierSeeingASecondEnemyIsNotReAlertedButStillSaysSo) {
    DynamicSoldier* foe = spawn(900, "foe", [](DynamicSoldier& d) {
        d.spawn_facingRight = false;
        d.stats_selection_type = "manual";
    });
    DynamicSoldier* ally = spawn(0, "ally");
    step();
    // The present enemy is behind the foe, which looks left from 900. What its eyes meet is the
    // ally, a second enemy.
    Node2D* first = marker(Vector2(2000, 0));
    foe->enemy = first;
    foe->context = "alert";
    foe->change_state("attack_range");
    SignalRecorder alerted(foe, "soldier_alerted");
    step(DynamicSoldier::VISION_PERIOD + 1);
    // The signal comes from seeing a new enemy, not from the alert being taken, so it is sent
    // although state and enemy stay as they were.
    EXPECT_EQ(alerted.count(), 1u);
    EXPECT_EQ(foe->enemy.get(), first);
    EXPECT_EQ(state_of(foe), "attack_range");
    EXPECT_NE(foe->enemy.get(), ally);
}

TEST_F(AlertTest, WhatAFreedSoldierHadPendingIsDropped) {
    DynamicSoldier* s = spawn(0, "ally", [](DynamicSoldier& d) {
        d.primary_name = "krag";
        d.affiliation = "american";  // its voices load at the end of the frame
    });
    // Drops what spawning printed, so that any line left at the end comes from the work still
    // pending when the soldier was freed.
    clear_lines();
    s->beAlerted();
    s->fuego(Vector2(500, -60));
    s->change_state("decide_context");
    s->queue_free();
    // Runs well past the end of the frame, so that a delayed shot would also have had time to show
    // itself.
    step(90);
    for (const std::string& line : lines())
        ADD_FAILURE() << line;
    EXPECT_TRUE(tree().get_nodes_in_group("bullet").empty());
}

TEST_F(AlertTest, GunfireWakesTheOtherSide) {
    DynamicSoldier* shooter = spawn(0, "foe", [](DynamicSoldier& d) { d.primary_name = "krag"; });
    DynamicSoldier* hearer = spawn(-600, "ally", [](DynamicSoldier& d) { d.stats_selection_type = "manual"; });
    // Nearer to the shot than the hearer but on the shooter's side, so it has to stay on guard.
    DynamicSoldier* comrade = spawn(300, "foe");
    step(2);
    shooter->event_useWeapon();
    step(3);
    EXPECT_EQ(hearer->context, "alert");
    EXPECT_EQ(hearer->enemy.get(), shooter);
    EXPECT_EQ(comrade->context, "guard");
}

}  // namespace
}  // namespace game::testing

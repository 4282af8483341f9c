// The combat states: how `engage` picks the fight, the aimed shot and the block test, the three
// strikes of `attack_melee`, the kick taken from either side, the weapon search, and a decision
// of the same frame that never undoes a kick or an execution.

#include <cmath>
#include <functional>

#include "engine/core/rng.h"
#include "engine/scene/animation_player.h"
#include "engine/scene/timer.h"
#include "tests/game/elements/soldier_fixture.h"

namespace game::testing {
namespace {

using engine::Dictionary;
using engine::Node;
using engine::Node2D;
using engine::Variant;
using engine::Vector2;

constexpr const char* HOLDER = "sprite/hip/body/weapon_holder";
constexpr const char* HEAD_SHAPE = "sprite/hip/body/head/head/area_head/collision";

/// A weapon as the soldier sees one: its kind, and how often it was used and butt-stroked.
class FakeWeapon : public Node2D {
    GCLASS(FakeWeapon, Node2D)
public:
    // The combat states choose by this text: "ranged" shoots, "melee" closes in and strikes, and
    // with another kind `engage` goes back to deciding.
    std::string category = "ranged";
    bool input = false;
    bool equippedByPlayer = false;
    int uses = 0;
    void use() { ++uses; }
    static void bind(engine::Binder<FakeWeapon>& b) {
        BIND_SETTING(b, category, "ranged");
        BIND_SETTING(b, input, false);
        BIND_SETTING(b, equippedByPlayer, false);
        BIND_METHOD(b, use);
    }
};

/// A firearm with a stock to strike with.
class FakeStockedGun : public FakeWeapon {
    // Having melee_attack is what sets this gun apart: `attack_melee` strokes with a weapon that
    // has it and kicks when a firearm does not.
    GCLASS(FakeStockedGun, FakeWeapon)
public:
    int strokes = 0;
    void melee_attack() { ++strokes; }
    static void bind(engine::Binder<FakeStockedGun>& b) { BIND_METHOD(b, melee_attack); }
};

// A case is built in a fixed order: bare() gives the soldier, arm() its weapon, foe_at() its
// enemy, and only then is the state changed, since the states read all of these on entry or in the
// next step.
class CombatTest : public SoldierTest {
public:  // the cases arrange through it
    using SoldierTest::level;
    using SoldierTest::marker;

    /// A soldier with the stats it is given (none drawn at random), unarmed, calm and standing.
    DynamicSoldier* bare(double x = 0, const std::string& team = "ally") {
        DynamicSoldier* s = spawn(x, team, [](DynamicSoldier& d) { d.stats_selection_type = "manual"; });
        step(3);
        return s;
    }
    // The default is the stocked gun, so a plain arm(s) gives a rifle that can also strike; ask
    // for FakeWeapon to get one that cannot.
    template <class W = FakeStockedGun>
    W* arm(DynamicSoldier* s, const std::string& category = "ranged") {
        auto* w = new W();
        w->set_name("fake");
        w->category = category;
        // The holder owns the weapon, so it is freed together with the soldier. `primary` has to
        // be set before equip_primary() is called.
        s->get_node(HOLDER)->add_child(w);
        s->primary = w;
        s->equip_primary();
        return w;
    }
    // The enemy is a bare marker and not a soldier. Offsets count from the soldier, and a negative
    // dy is above it. The alert is set by hand because nothing has been sighted.
    Node2D* foe_at(DynamicSoldier* s, double dx, double dy = 0) {
        Node2D* foe = marker(s->get_global_position() + Vector2(dx, dy));
        s->enemy = foe;
        s->context = "alert";
        return foe;
    }
    static engine::AnimationPlayer* anim(DynamicSoldier* s) {
        return dynamic_cast<engine::AnimationPlayer*>(s->get_node("anim"));
    }
    static engine::Timer* timer(DynamicSoldier* s, const char* path) {
        return dynamic_cast<engine::Timer*>(s->get_node(engine::NodePath(std::string("state_machine/") + path)));
    }
};

struct EngageCase {
    const char* name;
    std::function<void(CombatTest&, DynamicSoldier&)> arrange;
    const char* next;
    double target;  // of a move, from the soldier's x; NAN when none
};

// The cases sit on both sides of each limit. Melee reach is 140 across and 200 up or down, both
// included. A rifle shoots up to its fire range plus 20; beyond that it walks until the enemy is
// at fire range, so 1021 away gives a move of 21 and -1500 one of -500. A blade closes to 120, so
// 500 away gives 380.
TEST_F(CombatTest, EngageFightsByEnemyWeaponAndReach) {
    const EngageCase cases[] = {
        {"no enemy", [](auto& t, auto& s) { t.arm(&s); }, "decide_context", NAN},
        {"no weapon, the enemy beside it", [](auto& t, auto& s) { t.foe_at(&s, 50); }, "find_weapon", NAN},
        {"rifle, 140 away: in reach", [](auto& t, auto& s) { t.arm(&s), t.foe_at(&s, 140); }, "attack_melee", NAN},
        {"rifle, 141 away", [](auto& t, auto& s) { t.arm(&s), t.foe_at(&s, -141); }, "attack_range", NAN},
        {"rifle, 140 away and 200 above", [](auto& t, auto& s) { t.arm(&s), t.foe_at(&s, 140, -200); },
         "attack_melee", NAN},
        {"rifle, 140 away and 201 below", [](auto& t, auto& s) { t.arm(&s), t.foe_at(&s, 140, 201); },
         "attack_range", NAN},
        {"rifle at fire range + 20", [](auto& t, auto& s) { t.arm(&s), t.foe_at(&s, 1020); }, "attack_range", NAN},
        {"rifle beyond: closes to fire range", [](auto& t, auto& s) { t.arm(&s), t.foe_at(&s, 1021); },
         "context_move", 21},
        {"rifle beyond, to the left", [](auto& t, auto& s) { t.arm(&s), t.foe_at(&s, -1500); }, "context_move",
         -500},
        {"blade, out of reach: closes to melee range", [](auto& t, auto& s) { t.arm(&s, "melee"), t.foe_at(&s, 500); },
         "context_move", 380},
        {"blade, to the left", [](auto& t, auto& s) { t.arm(&s, "melee"), t.foe_at(&s, -500); }, "context_move",
         -380},
        {"blade in reach", [](auto& t, auto& s) { t.arm(&s, "melee"), t.foe_at(&s, 100); }, "attack_melee", NAN},
        {"put away: drawn again", [](auto& t, auto& s) { t.arm(&s), s.unequip(), t.foe_at(&s, 600); }, "attack_range",
         NAN},
        {"a weapon of no known kind", [](auto& t, auto& s) { t.arm(&s, "tool"), t.foe_at(&s, 600); },
         "decide_context", NAN},
    };
    for (const EngageCase& c : cases) {
        DynamicSoldier* s = bare();
        // The distances in the table are reckoned from this value, so it is set before the case is
        // arranged.
        s->fire_range = 1000.0;
        c.arrange(*this, *s);
        s->change_state("engage");
        step();
        EXPECT_EQ(state_of(s), c.next) << c.name;
        if (!std::isnan(c.target)) {
            EXPECT_DOUBLE_EQ(target_of(s), s->get_global_position().x + c.target) << c.name;
        }
        if (std::string(c.next) == "attack_range") {
            // This matters for the case with the rifle put away: `engage` has to draw it before
            // the shot.
            EXPECT_EQ(s->equipped, "primary") << c.name;
        }
        // Each case has its own soldier, and the step lets this one go before the next appears at
        // the same place.
        s->queue_free();
        step();
    }
}

TEST_F(CombatTest, AnOutOfRangeRiflemanFiresOnceAsItSetsOff) {
    DynamicSoldier* s = bare();
    s->combat = 1.0;
    FakeWeapon* gun = arm(s);
    foe_at(s, 2000);
    s->fire_range = 1000.0;
    s->change_state("engage");
    step();
    ASSERT_EQ(state_of(s), "context_move");
    EXPECT_TRUE(s->facingRight);
    // No shot has come after 29 steps in all, and exactly one after 32, so it falls about half a
    // second into the walk.
    step(28);
    EXPECT_EQ(gun->uses, 0);
    step(3);
    EXPECT_EQ(gun->uses, 1);
}

// At 60 steps a second, 1.25 seconds are 75 steps, so the 74 of the loop end just before the shot
// and two more take it past.
TEST_F(CombatTest, AnAimedShotFollowsTheEnemyOnEveryTwelfthStepAndFiresOnceAfterCombatSeconds) {
    DynamicSoldier* s = bare();
    s->combat = 1.25;
    s->crouching = true;  // no crouch roll in the way
    FakeWeapon* gun = arm(s);
    Node2D* foe = foe_at(s, 600);
    s->change_state("attack_range");
    int turns = 0, aim_steps = 0;
    for (int i = 0; i < 74; ++i) {
        const double before = gun->rotation;
        // The enemy has to move before every step; if it stood still, a fresh aim would leave the
        // rotation as it was and could not be counted.
        foe->position.y -= 5.0;  // climbing: every aim finds it somewhere new
        step();
        turns += gun->rotation != before;
        aim_steps += tree().get_physics_frame() % 12 == 0;
        ASSERT_EQ(state_of(s), "attack_range") << i;
    }
    EXPECT_EQ(turns, aim_steps);
    // A run of 74 steps holds six or seven multiples of 12, depending on the frame it begins at.
    // Another step in the arrangement above can therefore change this number.
    EXPECT_EQ(aim_steps, 6);
    EXPECT_EQ(gun->uses, 0);
    step(2);
    EXPECT_EQ(gun->uses, 1);
    EXPECT_NE(state_of(s), "attack_range");
    EXPECT_TRUE(timer(s, "attack_range/aim_delay")->is_stopped());
}

TEST_F(CombatTest, AnAimWithNothingInHandFiresNothingAndTheTimerStopsOnExit) {
    DynamicSoldier* s = bare();
    s->crouching = true;
    FakeWeapon* gun = arm(s);
    foe_at(s, 600);
    // The gun stays in the holder and is still the primary; it is merely not in hand, and that
    // alone must hold back the shot.
    s->unequip();
    s->change_state("attack_range");
    step(90);
    EXPECT_EQ(gun->uses, 0);
    // Entered anew so that the timer is running when the state is left. A timer that ran on could
    // fire after the soldier had gone over to something else.
    s->change_state("attack_range");
    ASSERT_FALSE(timer(s, "attack_range/aim_delay")->is_stopped());
    s->change_state("stand");
    EXPECT_TRUE(timer(s, "attack_range/aim_delay")->is_stopped());
}

struct BlockCase {
    const char* name;
    bool wall, crouching;
    double speed;
    bool stands_up;
};

// Standing up takes three things at once: something in the way, a crouch and no speed. Each later
// case takes one of them away.
TEST_F(CombatTest, ACrouchedStillRiflemanBehindAnObstacleStandsUpToFire) {
    const BlockCase cases[] = {
        {"crouched, still, blocked", true, true, 0.0, true},
        {"nothing in the way", false, true, 0.0, false},
        {"standing already", true, false, 0.0, false},
        {"moving", true, true, 50.0, false},
    };
    for (const BlockCase& c : cases) {
        DynamicSoldier* s = bare();
        arm(s);
        Node2D* foe = foe_at(s, 600, -40);
        engine::StaticBody2D* wall = c.wall ? add_block(40, -200, 60, 0) : nullptr;
        s->crouching = c.crouching;
        s->aim_weapon(Variant(foe));
        step();  // the wall is in the world
        // Set again after the aim and the step, so that the soldier is certainly standing when the
        // state is entered.
        if (!c.crouching)
            s->crouching = false;
        s->velocity.x = c.speed;
        // With another animation already playing, "toStand" can only come from entering the state.
        // No step follows, so the choice has to be made on entry.
        anim(s)->play("stand");
        s->change_state("attack_range");
        EXPECT_EQ(anim(s)->get_current_animation() == "toStand", c.stands_up) << c.name;
        s->queue_free();
        if (wall)
            wall->queue_free();
        step();
    }
}

// `state` is the one found right after the change, before any step: a soldier with nothing to
// strike with is passed on to `kick` at once.
struct MeleeCase {
    const char* name;
    int weapon;  // 0: none in hand, 1: blade, 2: firearm with a stock, 3: firearm without
    bool can_attack;
    const char* state;
    int uses, strokes;
};

TEST_F(CombatTest, AMeleeStrikeSwingsButtStrokesOrKicksThenDecidesAfterASecond) {
    const MeleeCase cases[] = {
        {"blade", 1, true, "attack_melee", 1, 0},
        {"stocked firearm", 2, true, "attack_melee", 0, 1},
        {"stocked firearm that cannot strike now", 2, false, "attack_melee", 0, 0},
        {"firearm without a stock", 3, true, "kick", 0, 0},
        {"empty hand", 0, true, "kick", 0, 0},
    };
    for (const MeleeCase& c : cases) {
        DynamicSoldier* s = bare();
        FakeWeapon* w = c.weapon == 1   ? arm(s, "melee")
                        : c.weapon == 2 ? arm<FakeStockedGun>(s)
                        : c.weapon == 3 ? arm<FakeWeapon>(s)
                                        : nullptr;
        // A stocked gun that cannot strike now stays in `attack_melee` and does nothing; it does
        // not fall back on a kick.
        s->canAttack = c.can_attack;
        // The soldier moves right and the enemy stands to its left, so both the halt and the turn
        // must come from entering the state.
        s->velocity.x = 80.0;
        foe_at(s, -100);
        s->change_state("attack_melee");
        EXPECT_EQ(state_of(s), c.state) << c.name;
        EXPECT_FALSE(s->facingRight) << c.name << ": faces the enemy";
        EXPECT_EQ(s->velocity.x, 0.0) << c.name;
        if (w) {
            EXPECT_EQ(w->uses, c.uses) << c.name;
            if (auto* stocked = dynamic_cast<FakeStockedGun*>(w)) {
                EXPECT_EQ(stocked->strokes, c.strokes) << c.name;
            }
        }
        const bool kicks = std::string(c.state) == "kick";
        EXPECT_EQ(timer(s, "attack_melee/timer")->is_stopped(), kicks) << c.name << ": a kick's strike counts no time";
        if (kicks) {
            // The kick runs by its own time and is over within 32 steps, about half a second.
            step(32);
            EXPECT_NE(state_of(s), "kick") << c.name << ": the kick's end decides";
        } else {
            // One second is 60 steps: after 58 the strike still holds, and after 61 the timer has
            // run out.
            step(58);
            EXPECT_EQ(state_of(s), "attack_melee") << c.name;
            step(3);
            EXPECT_NE(state_of(s), "attack_melee") << c.name << ": decided again";
        }
        s->queue_free();
        step();
    }
}

// The sign of `direction` is also the way the soldier is thrown, at 450 a second. The kick counts
// as from the front when it throws the soldier against its facing, and as from behind when it
// throws it the way it faces.
struct KickedCase {
    bool facing_right;
    double direction;  // the side the kick came from, seen from the kicker
    const char* animation;
    double speed;  // horizontal, at once
};

TEST_F(CombatTest, AKickKnocksBackOrForwardByItsSideAndEasesToAHalt) {
    const KickedCase cases[] = {
        {true, -1, "kicked_from_front", -450},
        {true, 1, "kicked_from_back", 450},
        {false, -1, "kicked_from_back", -450},
        {false, 1, "kicked_from_front", 450},
    };
    for (const KickedCase& c : cases) {
        DynamicSoldier* s = bare();
        c.facing_right ? s->faceRight() : s->faceLeft();
        s->kicked(c.direction);
        const std::string name = c.animation + std::string(c.facing_right ? " facing right" : " facing left");
        ASSERT_EQ(state_of(s), "kicked") << name;
        EXPECT_EQ(anim(s)->get_current_animation(), c.animation) << name;
        EXPECT_EQ(s->velocity.x, c.speed) << name;
        EXPECT_EQ(s->velocity.y, -100.0) << name;
        const double start_x = s->position.x;
        step();
        // One step takes off 6.7/60 of the speed, so 450 becomes 399.75. The share is taken of
        // what is left, which is why the speed shrinks more slowly toward the end.
        EXPECT_NEAR(s->velocity.x, c.speed * (1.0 - 6.7 / 60.0), 1e-6) << name << ": eases toward 0";
        // 0.8 seconds are 48 steps: 46 have run here and 50 after the next call, one count on
        // either side of the end.
        step(45);
        EXPECT_EQ(state_of(s), "kicked") << name;
        EXPECT_GT(std::abs(s->position.x - start_x), 30.0) << name;
        step(4);
        EXPECT_NE(state_of(s), "kicked") << name << ": the animation ends it at 0.8 s";
        EXPECT_EQ(s->velocity.x, 0.0) << name;
        const bool from_back = std::string(c.animation) == "kicked_from_back";
        // Facing right and kicked from behind, the soldier ends up facing left; kicked from the
        // front, it keeps its facing.
        EXPECT_EQ(s->facingRight, c.facing_right != from_back) << name << ": kicked from behind, it turns";
        EXPECT_EQ(s->context, "guard") << name << ": a kick does not alert";
        s->queue_free();
        step();
    }
}

TEST_F(CombatTest, AKickWithoutASideEndsAfterItsTimeAndTheHeadStaysAtOnePointOne) {
    DynamicSoldier* s = bare();
    auto* head = dynamic_cast<Node2D*>(s->get_node(HEAD_SHAPE));
    // An empty dictionary names no side, so there is no push. The state must then end by itself,
    // here between 64 and 68 steps, a little over a second.
    s->change_state("kicked", Dictionary());
    EXPECT_EQ(s->velocity.x, 0.0);
    EXPECT_EQ(head->scale, Vector2(1.1, 1.1));
    step(64);
    EXPECT_EQ(state_of(s), "kicked");
    step(4);
    EXPECT_NE(state_of(s), "kicked");
    s->kicked(1);
    // The scale is set and not multiplied: growing by a tenth each time would give 1.21 after the
    // second kick.
    EXPECT_EQ(head->scale, Vector2(1.1, 1.1)) << "a second kick makes it no larger";
}

TEST_F(CombatTest, AKickedFoeSometimesDropsItsWeaponAndSlowsForGoodAnAllyNever) {
    for (const char* team : {"foe", "ally"}) {
        DynamicSoldier* s = bare(0, team);
        int drops = 0;
        // At one in twenty, 1000 kicks give 50 drops on average with a spread of about 7, so the
        // allowed 30 to 70 leaves nearly three spreads on each side.
        for (int i = 0; i < 1000; ++i) {
            if (!s->weapon_in_hand())
                arm(s);
            const double speed = s->speed;
            s->kicked(1);
            // The slowing marks the drop. The speed is put back afterwards, or repeated cuts to
            // 0.8 would bring the soldier almost to a stop.
            if (s->speed != speed) {
                ++drops;
                EXPECT_NEAR(s->speed, speed * 0.8, 1e-9);
                EXPECT_EQ(s->weapon_in_hand(), nullptr) << "dropped with the slowing";
                s->speed = speed;
            }
            // Leaving the state makes the next kick a fresh entry.
            s->change_state("stand");
        }
        if (std::string(team) == "foe")
            EXPECT_NEAR(drops, 50, 20) << "about one kick in twenty";
        else
            EXPECT_EQ(drops, 0);
        s->queue_free();
        step();
    }
}

TEST_F(CombatTest, AnUnarmedSoldierLooksForTheFirstDroppedWeaponInReach) {
    DynamicSoldier* s = bare(0);
    s->change_state("find_weapon");
    step();
    EXPECT_EQ(state_of(s), "context_move") << "none in reach: 300 to the left";
    EXPECT_DOUBLE_EQ(target_of(s), s->get_global_position().x - 300.0);

    Node* near = engine::instantiate_scene("elements/rigid_weapon");
    dynamic_cast<Node2D*>(near)->position = Vector2(250, -20);
    level->add_child(near);
    Node* far = engine::instantiate_scene("elements/rigid_weapon");
    dynamic_cast<Node2D*>(far)->position = Vector2(-400, -20);
    level->add_child(far);
    // The finder needs some steps to notice weapons that have just been put into the level.
    step(3);
    s->change_state("find_weapon");
    step();
    EXPECT_EQ(state_of(s), "approach_task");
    EXPECT_EQ(s->task.get(), near) << "the first in the finder's order";

    // Only the soldier's reference is cleared. The state must cope with an empty one and go back
    // to deciding.
    s->weapon_finder.reset();
    s->change_state("find_weapon");
    step();
    EXPECT_EQ(state_of(s), "decide_context") << "no finder";
}

TEST_F(CombatTest, TwoUnarmedSoldiersOnOneDroppedWeaponInOneFrame) {
    DynamicSoldier* first = bare(0);
    DynamicSoldier* second = bare(40);
    auto* rifle = engine::instantiate_scene("elements/rigid_weapon");
    rifle->set("weapon_name", "krag");
    level->add_child(rifle);
    // Both calls come before any step, so the rifle is still in the tree when the second soldier
    // asks for it. The first has already taken it, and the second must get nothing.
    rifle->call("do_task", Variant(first));
    rifle->call("do_task", Variant(second));
    step();
    EXPECT_TRUE(first->primary.is_valid());
    EXPECT_FALSE(second->has_weapon());
    EXPECT_EQ(tree().get_nodes_in_group("taskable").size(), 0u) << "and no copy is left lying";
}

// The alert and the decision belong to the same frame as the kick or execution that follows. If
// the decision were carried out late, it would replace the newer state; the three steps give it
// time to try.
TEST_F(CombatTest, AKickOrAnExecutionOfTheFrameOfADecisionStands) {
    for (const char* taken : {"kick", "execute"}) {
        DynamicSoldier* s = bare();
        s->change_state("decide_context");
        s->beAlerted();
        s->change_state(taken);
        step(3);
        EXPECT_EQ(state_of(s), taken);
        s->queue_free();
        step();
    }
}

TEST_F(CombatTest, AnExecutionEndsInDeathAtItsKillingMoment) {
    DynamicSoldier* s = bare(0, "foe");
    SignalRecorder died(s, "soldier_died");
    // The soldier is freed when it dies, so the id is taken beforehand, and the object is looked
    // up by it later instead of through the pointer.
    const engine::ObjectID id = s->get_instance_id();
    s->change_state("execute");
    EXPECT_EQ(anim(s)->get_current_animation(), "execute_1");
    // Death comes between 55 and 65 steps, around one second into the execution. The signal must
    // be sent exactly once, and by then the soldier is gone from the team count as well.
    step(55);
    EXPECT_EQ(died.count(), 0u);
    step(10);
    EXPECT_EQ(died.count(), 1u);
    EXPECT_EQ(engine::ObjectDB::get(id), nullptr);
    EXPECT_EQ(units()->count_soldiers_by_team("foe"), 0);
}

}  // namespace
}  // namespace game::testing

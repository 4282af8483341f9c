// Warships: the speed model and its keys, the keys by kind of ship, touch aiming, the enemy's
// lookout, sinking by damage and by the loss of the last turret, the volleys' mends, the hit-box
// layers and the background boat.

#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/ray_cast_2d.h"
#include "engine/render/camera_2d.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/viewport.h"
#include "engine/ui/button.h"
#include "game/elements/boat.h"
#include "game/script/teams.h"
#include "tests/game/elements/naval_fixture.h"

namespace game::testing {
namespace {

using teams::bit;

// Every fixture below derives from this empty class, some of them adding a parameter type, so all
// the tests share one set of world-building and stepping helpers. Tests drive real ships through
// fixed steps of a sixtieth of a second and then read the ships' state. A turret counts as having
// fired when its ready_to_fire has gone false.
class VesselTest : public NavalTest {};

// ---- The speed model -------------------------------------------------------------------------

struct KeyChange {
    bool press;
    const char* action;
};

/// Keys changed at once, then a run, after which the speed lies within bounds.
struct SpeedPhase {
    // An empty list leaves the held keys as the phase before left them, so the ship simply goes
    // on.
    std::vector<KeyChange> keys;
    double seconds;
    // Both bounds are inclusive, and equal bounds ask for an exact speed. Coasting gets a margin
    // because 0.1 has no exact binary form and a long run of subtractions drifts a little.
    double low, high;
};

struct SpeedCase {
    const char* name;
    // The phases run in order on one ship, so each starts from the speed and the held keys the
    // last one ended with.
    std::vector<SpeedPhase> phases;
};

class SpeedModelTest : public VesselTest, public ::testing::WithParamInterface<SpeedCase> {};

const KeyChange RIGHT_DOWN{true, "action_right"}, RIGHT_UP{false, "action_right"};
const KeyChange LEFT_DOWN{true, "action_left"}, LEFT_UP{false, "action_left"};

// Take LeftLetGoWhileBrakingCoasts: 30 steps of braking at 2 a step bring 300 down to 240, then 60
// steps of coasting at 0.1 take off 6 more, leaving 234 within 233 to 235. In BrakingToRest the
// last phase would take 12 from a speed of about 6, so it also shows that the speed stops at 0
// instead of going negative.
TEST_P(SpeedModelTest, TheSpeedFollowsTheKeysAtItsRates) {
    // A plain ally is enough here, since the right key moves allied ships of each kind.
    Vessel* v = ship(0, "ally");
    step();
    for (const SpeedPhase& phase : GetParam().phases) {
        for (const KeyChange& k : phase.keys)
            k.press ? press(k.action) : release(k.action);
        step_seconds(phase.seconds);
        // The speed is read only at the end of a phase, so a wrong value in between goes unseen
        // unless a case splits the phase there.
        EXPECT_GE(v->speed, phase.low) << "after " << phase.seconds << " s";
        EXPECT_LE(v->speed, phase.high) << "after " << phase.seconds << " s";
    }
}

// 12 a step to 300 is 25 steps (0.42 s); 0.1 a step from 300 is 3000 steps (50 s); 2 a step is
// 150 steps (2.5 s).
INSTANTIATE_TEST_SUITE_P(
    Keys, SpeedModelTest,
    ::testing::Values(
        SpeedCase{"RestToFullSpeed", {{{RIGHT_DOWN}, 0.4, 288, 288}, {{}, 1.0 / 60, 300, 300}, {{}, 1.0, 300, 300}}},
        SpeedCase{"CoastingToRest", {{{RIGHT_DOWN}, 0.5, 300, 300}, {{RIGHT_UP}, 25.0, 149, 151},
                                     {{}, 24.8, 0.01, 2}, {{}, 0.3, 0, 0}}},
        SpeedCase{"BrakingToRest", {{{RIGHT_DOWN}, 0.5, 300, 300}, {{RIGHT_UP, LEFT_DOWN}, 1.25, 149, 151},
                                    {{}, 1.2, 0.01, 11}, {{}, 0.1, 0, 0}}},
        SpeedCase{"BothKeysHeldKeepFullSpeed", {{{RIGHT_DOWN, LEFT_DOWN}, 1.0, 300, 300}}},
        SpeedCase{"RightLetGoWhileLeftHeldBrakes", {{{RIGHT_DOWN}, 0.5, 300, 300}, {{LEFT_DOWN}, 0.5, 300, 300},
                                                    {{RIGHT_UP}, 2.4, 11, 13}, {{}, 0.15, 0, 0}}},
        SpeedCase{"LeftLetGoWhileBrakingCoasts", {{{RIGHT_DOWN}, 0.5, 300, 300}, {{RIGHT_UP, LEFT_DOWN}, 0.5, 239, 241},
                                                  {{LEFT_UP}, 1.0, 233, 235}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VesselTest, TheShipSailsOnlyToTheRightAtItsSpeed) {
    Vessel* v = ship(0, "ally");
    step();
    press("action_right");
    step_seconds(2.0);
    // 25 steps of speeding up (a mean of 156 for 0.42 s), then 300 a second.
    EXPECT_NEAR(v->position.x, 300.0 * 2.0 - 0.42 * 144.0, 8.0);
    // Sailing must not shift the ship off its waterline, so the height is compared exactly.
    EXPECT_DOUBLE_EQ(v->position.y, AFLOAT);
    release("action_right");
    press("action_left");
    // Braking from 300 at 2 a step takes 2.5 s, so the ship has been at rest for about 1.5 s when
    // its position is noted.
    step_seconds(4.0);
    const double stopped = v->position.x;
    // The left key is still held through this second: it brakes but must never drive the ship
    // backwards.
    step_seconds(1.0);
    EXPECT_DOUBLE_EQ(v->position.x, stopped);
}

// ---- Keys by kind of ship --------------------------------------------------------------------

struct KindsCase {
    const char* name;
    std::vector<KeyChange> keys;  // pressed one frame apart
    // Per ship: the player's own, the commandable ally, the plain ally, the enemy.
    std::array<bool, 4> moves, aims, fires;
};

class KeysByKindTest : public VesselTest, public ::testing::WithParamInterface<KindsCase> {};

// One ship of each kind stands in the same sea and gets the same keys, so a case proves both who
// answers and who does not. Each ship has one small, one medium and one large turret, so any
// volley has something to fire.
TEST_P(KeysByKindTest, EachKindOfShipAnswersItsOwnKeys) {
    const KindsCase& c = GetParam();
    // The order must match the arrays in KindsCase, because the checks below pair ships and
    // expectations by index.
    std::array<Vessel*, 4> ships = {
        ship(0, "ally", {1, 1, 1}, [](Vessel& v) { v.controllable = true; }),
        ship(-1500, "ally", {1, 1, 1}, [](Vessel& v) { v.commandable = true; }),
        ship(-3000, "ally", {1, 1, 1}),
        ship(3000, "foe", {1, 1, 1}),  // its lookout looks away from the allies
    };
    step();
    point_at({640, 700});  // under the ships: every turret has to turn down
    step();
    // The step after each key lets a modifier take hold first: in CtrlZ, Ctrl is already down in
    // the frame in which Z is pressed.
    for (const KeyChange& k : c.keys) {
        k.press ? press(k.action) : release(k.action);
        step();
    }
    // The wait must also stay shorter than a turret's cooldown, because a turret that was ready
    // again would look as if it had never fired.
    step_seconds(1.2);  // the longest volley pause is 1 s
    for (size_t i = 0; i < ships.size(); ++i) {
        Vessel& v = *ships[i];
        // One turret is enough to set either flag, so a key that fires only one size of turret
        // still counts as firing.
        bool aimed = false, fired = false;
        for (VesselGun* gun : guns_of(v)) {
            aimed |= gun->turning;
            fired |= !gun->ready_to_fire;
        }
        EXPECT_EQ(v.speed > 0, c.moves[i]) << "ship " << i;
        EXPECT_EQ(aimed, c.aims[i]) << "ship " << i;
        EXPECT_EQ(fired, c.fires[i]) << "ship " << i;
    }
}

// These rows read in the order own, commandable ally, plain ally, enemy. SQUADRON, for instance,
// expects the first two to answer and the other two to stay still.
constexpr std::array<bool, 4> NONE{false, false, false, false};
constexpr std::array<bool, 4> OWN{true, false, false, false};
constexpr std::array<bool, 4> SQUADRON{true, true, false, false};
constexpr std::array<bool, 4> ALLIES{true, true, true, false};
const KeyChange CTRL{true, "action_ctrl"};

// Z, X and C alone fire only the player's ship, and with Ctrl the commandable ally joins in. F and
// Up have no such wider form: with Ctrl held nobody answers them, not even the player's ship.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeysByKindTest,
    ::testing::Values(KindsCase{"Right", {RIGHT_DOWN}, ALLIES, NONE, NONE},
                      KindsCase{"Up", {{true, "action_up"}}, NONE, OWN, NONE},
                      KindsCase{"Z", {{true, "action_z"}}, NONE, NONE, OWN},
                      KindsCase{"X", {{true, "action_x"}}, NONE, NONE, OWN},
                      KindsCase{"C", {{true, "action_c"}}, NONE, NONE, OWN},
                      KindsCase{"F", {{true, "action_f"}}, NONE, NONE, OWN},
                      KindsCase{"CtrlZ", {CTRL, {true, "action_z"}}, NONE, NONE, SQUADRON},
                      KindsCase{"CtrlX", {CTRL, {true, "action_x"}}, NONE, NONE, SQUADRON},
                      KindsCase{"CtrlC", {CTRL, {true, "action_c"}}, NONE, NONE, SQUADRON},
                      KindsCase{"CtrlF", {CTRL, {true, "action_f"}}, NONE, NONE, NONE},
                      KindsCase{"CtrlUp", {CTRL, {true, "action_up"}}, NONE, NONE, NONE},
                      KindsCase{"Wedge", {{true, "action_wedge"}}, NONE, SQUADRON, NONE},
                      KindsCase{"Fuego", {{true, "action_fuego"}}, NONE, NONE, SQUADRON}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VesselTest, ASunkShipIgnoresItsKeysAndNoLongerFires) {
    Vessel* v = ship(0, "ally", {1}, [](Vessel& s) { s.controllable = true; });
    step();
    // The ship is sunk before the keys go down, so nothing seen afterwards can be left over from
    // an earlier order.
    v->destroy();
    press("action_right");
    press("action_z");
    step_seconds(0.5);
    EXPECT_EQ(v->speed, 0.0);
    EXPECT_TRUE(guns_of(*v)[0]->ready_to_fire);
    // A direct call bypasses the keys, so this shows that the volley itself refuses a sunk ship,
    // not just the input handling.
    v->fire_all();
    step_seconds(0.5);
    EXPECT_TRUE(guns_of(*v)[0]->ready_to_fire);
}

// A finger on a button stays the interface's; one on the sea aims the player's turrets.
TEST_F(VesselTest, APhoneTouchTheInterfaceDidNotTakeAimsTheOwnTurrets) {
    // Touch aiming depends on this flag; the desktop test further down makes the same kind of
    // touch without setting it.
    g()->is_mobile = true;
    Vessel* own = ship(0, "ally", {1}, [](Vessel& v) { v.controllable = true; });
    Vessel* consort = ship(-1500, "ally", {1}, [](Vessel& v) { v.commandable = true; });
    auto* layer = new engine::CanvasLayer();
    field->add_child(layer);
    auto* button = new engine::Button();
    // The button covers 0 to 200 both ways, so the touch at (100, 100) lands on it and the one at
    // (900, 700) misses it.
    button->set_rect(engine::Rect2(0, 0, 200, 200));
    layer->add_child(button);
    step();
    touch(0, true, {100, 100});
    step();
    touch(0, false, {100, 100});
    step();
    // By now the finger has gone down and come up on the button, so neither event may reach the
    // turrets.
    EXPECT_FALSE(guns_of(*own)[0]->turning);
    touch(0, true, {900, 700});
    step();
    EXPECT_TRUE(guns_of(*own)[0]->turning);
    // Turrets aim at points in the world, so the touch has to be converted from screen coordinates
    // first.
    EXPECT_EQ(guns_of(*own)[0]->turn_target, engine::Viewport::get().screen_to_world({900, 700}));
    // A touch aims the player's ship alone, whereas the wedge key turns the commandable ally's
    // turrets too.
    EXPECT_FALSE(guns_of(*consort)[0]->turning);
}

TEST_F(VesselTest, OnADesktopATouchAimsNothing) {
    Vessel* own = ship(0, "ally", {1}, [](Vessel& v) { v.controllable = true; });
    step();
    touch(0, true, {900, 700});
    step();
    EXPECT_FALSE(guns_of(*own)[0]->turning);
}

// ---- The enemy's lookout ---------------------------------------------------------------------

struct LookoutCase {
    const char* name;
    uint32_t layer;       // of what stands in the ray; 0: nothing
    bool area;            // an area (a hit box) or a body
    bool fires;
};

class LookoutTest : public VesselTest, public ::testing::WithParamInterface<LookoutCase> {};

// Water and terrain (layer 1), the enemy's own side's hit boxes (18) and shots (24) never set it
// firing: only the other side's hit boxes (13) do.
TEST_P(LookoutTest, TheEnemyFiresOnlyAtTheOtherSideInItsRay) {
    const LookoutCase& c = GetParam();
    Vessel* enemy = ship(0, "foe", {1});
    if (c.layer) {
        // The cast gives both branches a common pointer type; without it the conditional would not
        // compile, as neither class converts to the other.
        engine::CollisionObject2D* thing = c.area ? static_cast<engine::CollisionObject2D*>(new engine::Area2D())
                                                  : new engine::StaticBody2D();
        thing->set_collision_layer(c.layer);
        // With an empty mask the object looks for nothing itself and is only there to be found by
        // the ray.
        thing->set_collision_mask(0);
        thing->position = Vector2(1200, AFLOAT - 60);
        auto* shape = new engine::CollisionShape2D();
        shape->size = Vector2(40, 200);
        thing->add_child(shape);
        field->add_child(thing);
    }
    // The first lookout comes after at most 0.9 s and the small turret fires within 0.09 s of it,
    // so a shot is out by about 1 s. The 3 s cooldown then keeps ready_to_fire false well past
    // this check.
    step_seconds(2.0);
    EXPECT_EQ(!guns_of(*enemy)[0]->ready_to_fire, c.fires);
}

// AllyHitBox and AllyBody differ only in the kind of object, so the ray has to report areas and
// bodies alike.
INSTANTIATE_TEST_SUITE_P(Lookout, LookoutTest,
                         ::testing::Values(LookoutCase{"Nothing", 0, false, false},
                                           LookoutCase{"AllyHitBox", bit(13), true, true},
                                           LookoutCase{"AllyBody", bit(13), false, true},
                                           LookoutCase{"FoeHitBox", bit(18), true, false},
                                           LookoutCase{"Water", bit(1), false, false},
                                           LookoutCase{"Shot", bit(24), false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VesselTest, TheEnemyLooksOutEveryHalfToNineTenthsOfASecond) {
    std::set<double> intervals;
    for (int i = 0; i < 12; ++i) {
        Vessel* enemy = ship(0, "foe", {}, [](Vessel&) {});
        step();
        EXPECT_GE(enemy->command_interval, 0.5);
        EXPECT_LE(enemy->command_interval, 0.9);
        intervals.insert(enemy->command_interval);
        // Each ship is freed, and a step run, before the next one is made, so only one enemy
        // stands there at a time.
        enemy->queue_free();
        step();
    }
    // More than six different values in twelve ships show that the interval is drawn anew for each
    // ship, while still allowing some repeats.
    EXPECT_GT(intervals.size(), 6u);
    // A set interval is kept; allies keep theirs at 0 and never look out.
    Vessel* steady = ship(0, "foe", {}, [](Vessel& v) { v.command_interval = 1.5; });
    Vessel* ally = ship(0, "ally");
    step();
    EXPECT_EQ(steady->command_interval, 1.5);
    EXPECT_EQ(ally->command_interval, 0.0);
}

// Seen at the first lookout, the enemy fires a small volley (0.03 to 0.09 s) then; its turret
// cools down 3 s, and the next lookout after that fires again.
TEST_F(VesselTest, TheEnemyFiresAtEachLookoutThatSeesSomething) {
    // With this interval the first lookout falls at 0.6 s and its shot by 0.69 s, so the turret is
    // ready again by about 3.69 s, before the check at 3.75 s. The lookout at 4.2 s then fires by
    // 4.29 s, before the last check at 4.75 s.
    Vessel* enemy = ship(0, "foe", {1}, [](Vessel& v) { v.command_interval = 0.6; });
    ship(1500, "ally");
    VesselGun* gun = guns_of(*enemy)[0];
    step_seconds(0.6);
    EXPECT_TRUE(gun->ready_to_fire);
    step_seconds(0.15);
    EXPECT_FALSE(gun->ready_to_fire);
    step_seconds(3.0);
    EXPECT_TRUE(gun->ready_to_fire);
    step_seconds(1.0);
    EXPECT_FALSE(gun->ready_to_fire);  // fired again at the lookout after its cooldown
}

// ---- Sinking ---------------------------------------------------------------------------------

TEST_F(VesselTest, TwoLethalHitsAndAGunCheckInOneFrameSinkTheShipOnce) {
    Vessel* v = ship(0, "ally", {1}, [](Vessel& s) { s.controllable = true; });
    auto* debris = new StandInAdder();
    debris->set_name("debris");
    v->add_child(debris);
    v->adders.push_back(engine::NodePath("debris"));
    step();
    SignalRecorder sunk(v, "vessel_destroyed");
    // A hit of 100 destroys the turret, and as it is the only one, the check below finds none
    // left.
    guns_of(*v)[0]->damage(100);
    v->damage(1000);
    v->damage(1000);
    v->check_guns();
    EXPECT_EQ(sunk.count(), 1u);  // the check sank it at once
    // The run gives the sinking left pending by the two hits, and the regular turret check, time
    // to come round and do nothing more.
    step_seconds(1.0);
    EXPECT_EQ(sunk.count(), 1u);
    EXPECT_FALSE(v->enabled);
    EXPECT_FALSE(v->input);
    EXPECT_TRUE(v->get_node_as<engine::CollisionShape2D>("col")->is_disabled());
    EXPECT_EQ(debris->runs, 1);
    EXPECT_EQ(v->get_node_as<engine::AnimationPlayer>("anim")->get_current_animation(), "destroy");
    // The exact value does not matter, only that a hit on a wreck no longer changes it.
    const double health = v->health;
    v->damage(50);
    EXPECT_EQ(v->health, health);
}

TEST_F(VesselTest, LethalHitsSinkTheShipAtTheEndOfTheFrameOnce) {
    Vessel* v = ship(0, "foe");
    step();
    SignalRecorder sunk(v, "vessel_destroyed");
    v->damage_by_artillery(600);
    v->damage(600);
    v->damage(600);
    // Lethal damage does not sink the ship inside the call, so it is still enabled here and the
    // later hits are still counted.
    EXPECT_TRUE(v->enabled);
    step();
    EXPECT_EQ(sunk.count(), 1u);
    EXPECT_FALSE(v->enabled);
    // Health may go below zero: 1000 less three hits of 600 is -800, the artillery hit counting in
    // full.
    EXPECT_DOUBLE_EQ(v->health, -800.0);
}

TEST_F(VesselTest, TheDebrisFliesOnlyWhileParticlesAreOn) {
    g()->particles = false;
    Vessel* v = ship(0, "foe");
    auto* debris = new StandInAdder();
    debris->set_name("debris");
    v->add_child(debris);
    v->adders.push_back(engine::NodePath("debris"));
    step();
    v->destroy();
    EXPECT_EQ(debris->runs, 0);
}

TEST_F(VesselTest, TheLastTurretLostSinksTheShipAtTheNextCheckAtFullHealth) {
    Vessel* v = ship(0, "foe", {1, 0, 1});
    step();
    SignalRecorder sunk(v, "vessel_destroyed");
    const std::vector<VesselGun*> guns = guns_of(*v);
    guns[0]->damage(100);
    // This is longer than the 0.5 s between checks, so at least one check has run with one turret
    // still standing.
    step_seconds(0.6);
    EXPECT_EQ(sunk.count(), 0u);
    guns[1]->damage_by_artillery(200);
    step_seconds(0.5);  // the check runs every 0.5 s
    EXPECT_EQ(sunk.count(), 1u);
    // Damage to a turret is never passed on to the hull.
    EXPECT_DOUBLE_EQ(v->health, v->max_health);
}

TEST_F(VesselTest, AShipBuiltWithoutGunsSinksOnlyByDamage) {
    Vessel* v = ship(0, "foe");
    // Several checks pass in this time, and none may take a ship that never had turrets for one
    // that has lost them all.
    step_seconds(2.0);
    EXPECT_TRUE(v->enabled);
    v->damage(1000);
    step();
    EXPECT_FALSE(v->enabled);
}

struct CameraCase {
    const char* name;
    bool cam_stay, stays_current;
};

class SinkingCameraTest : public VesselTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(SinkingCameraTest, TheCameraGoesOffWithTheShipUnlessItStays) {
    Vessel* v = ship(0, "ally", {}, [](Vessel& s) {
        s.cam_stay = GetParam().cam_stay;
        s.get_node_as<engine::Camera2D>("cam")->enabled = true;
    });
    step();
    auto* cam = v->get_node_as<engine::Camera2D>("cam");
    // Without this the Off case could pass with a camera that had never been current.
    ASSERT_TRUE(cam->is_current());
    v->destroy();
    // The camera is read with no step in between, so destroy() has to settle it before it returns.
    EXPECT_EQ(cam->is_current(), GetParam().stays_current);
}

INSTANTIATE_TEST_SUITE_P(Sinking, SinkingCameraTest,
                         ::testing::Values(CameraCase{"Off", false, false}, CameraCase{"Stays", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VesselTest, AnEnemyShipSwitchesItsCameraOff) {
    // The camera is switched on during setup, as in the test above where an ally's becomes
    // current, so it is the ship's side that turns it off.
    Vessel* v = ship(0, "foe", {}, [](Vessel& s) { s.get_node_as<engine::Camera2D>("cam")->enabled = true; });
    step();
    EXPECT_FALSE(v->get_node_as<engine::Camera2D>("cam")->is_current());
}

// ---- Volleys ---------------------------------------------------------------------------------

TEST_F(VesselTest, AVolleyFiresItsTurretsOneAfterAnotherAtItsPace) {
    Vessel* v = ship(0, "ally", {3, 3, 3});
    step();
    // A set, so that a ball seen in several frames counts once.
    std::set<uint64_t> shots;
    v->fire_small();
    step_noting(1, CANNON_BALL, shots);  // no pause is shorter than 0.03 s
    EXPECT_EQ(shots.size(), 0u);
    // 18 steps are 0.3 s, just over the 0.27 s that three of the longest pauses add up to.
    step_noting(18, CANNON_BALL, shots);  // three pauses of at most 0.09 s
    EXPECT_EQ(shots.size(), 3u);
    v->fire_medium();
    // Nothing may appear in these 10 steps, about 0.17 s, which tells the medium volley's slower
    // pace from the small one's.
    step_noting(10, CANNON_BALL, shots);
    EXPECT_EQ(shots.size(), 3u);
    step_noting(90, CANNON_BALL, shots);  // three pauses of at most 0.5 s
    EXPECT_EQ(shots.size(), 6u);
}

TEST_F(VesselTest, AVolleyPassesOverATurretFreedOrDestroyedMeanwhile) {
    Vessel* v = ship(0, "ally", {0, 0, 3});
    step();
    const std::vector<VesselGun*> guns = guns_of(*v);
    std::set<uint64_t> shots;
    v->fire_large();
    // The volley has already begun when this turret is freed and the next destroyed, so it must
    // look at each turret again when its turn comes. The local list keeps a dangling pointer to
    // the freed one, so only guns[2] may be read after the steps.
    guns[0]->queue_free();
    guns[1]->damage(100);
    // 200 steps are about 3.3 s, enough for three pauses of the longest length, 1 s.
    step_noting(200, CANNON_BALL, shots);
    EXPECT_EQ(shots.size(), 1u);
    EXPECT_FALSE(guns[2]->ready_to_fire);
}

TEST_F(VesselTest, AVolleyEndsWhenItsShipIsFreed) {
    // The turrets stand beside the ship and are listed by themselves.
    Vessel* v = ship(0, "ally");
    std::vector<VesselGun*> guns;
    for (int i = 0; i < 3; ++i) {
        // Turrets owned by the ship would be freed with it; standing apart, they outlive it and
        // can still be asked whether they fired.
        guns.push_back(turret({100.0 * i, AFLOAT}));
        v->guns_large.push_back(engine::Variant(static_cast<engine::Object*>(guns.back())));
    }
    step();
    v->fire_large();
    step_seconds(0.04);  // no pause is shorter than 0.05 s
    // The ship goes during the first pause, before any turret has had its turn, so the rest of the
    // volley must not run on without it.
    v->queue_free();
    step_seconds(3.0);
    for (VesselGun* gun : guns)
        EXPECT_TRUE(gun->ready_to_fire);
}

// ---- Teams -----------------------------------------------------------------------------------

struct TeamCase {
    const char* team;
    uint32_t own, other;
};

class ShipTeamTest : public VesselTest, public ::testing::WithParamInterface<TeamCase> {};

TEST_P(ShipTeamTest, TheShipHandsItsTeamToItsTurretsAndEveryHitBoxTakesItsLayer) {
    const TeamCase& c = GetParam();
    // The turrets are given the opposite team during setup, so they can only end up right if the
    // ship overwrites it.
    Vessel* v = ship(0, c.team, {1, 1}, [&](Vessel& s) {
        for (VesselGun* gun : guns_of(s))
            gun->team = c.team == std::string("ally") ? "foe" : "ally";  // the ship overrules them
    });
    step();
    auto* hitbox = v->get_node_as<engine::CollisionObject2D>("hitbox");
    // Masking with both sides' bits ignores unrelated layers but still fails if the hit box keeps
    // the other side's bit beside its own.
    EXPECT_EQ(hitbox->get_collision_layer() & (c.own | c.other), c.own);
    EXPECT_EQ(v->get_collision_layer() & (c.own | c.other), c.own);
    for (VesselGun* gun : guns_of(*v)) {
        EXPECT_EQ(gun->team, c.team);
        EXPECT_EQ(gun->get_node_as<engine::CollisionObject2D>("hitbox")->get_collision_layer() & (c.own | c.other),
                  c.own);
    }
    // Compared whole, not masked: the lookout ray may see the other side's layer and nothing else.
    EXPECT_EQ(v->get_node_as<engine::RayCast2D>("sprite/eyes")->collision_mask, c.other);
}

INSTANTIATE_TEST_SUITE_P(Teams, ShipTeamTest,
                         ::testing::Values(TeamCase{"ally", bit(13), bit(18)}, TeamCase{"foe", bit(18), bit(13)}),
                         [](const auto& info) { return std::string(info.param.team); });

// ---- The background boat ---------------------------------------------------------------------

TEST_F(VesselTest, TheBoatCrossesFromRightToLeftAndNeverStops) {
    auto* boat = place<Boat>("elements/boat", {3000, -400});
    // Asserted, as the lines below dereference the boat.
    ASSERT_NE(boat, nullptr);
    step_seconds(2.0);
    // The boat covers 1000 in 2 s, so it makes a steady 500 a second to the left without any key
    // being pressed.
    EXPECT_NEAR(boat->position.x, 3000.0 - 1000.0, 1.0);
    EXPECT_DOUBLE_EQ(boat->position.y, -400.0);
}

}  // namespace
}  // namespace game::testing

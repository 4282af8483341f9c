// Gun turrets: turning within their limits by the shortest way (also mirrored), the cooldown,
// the shot by ammunition and facing, the cap on smoke, destruction and its fire; and the team
// shots they fire at 6000 units a second, which strike a ship through each of its nodes in reach
// and never pass through a thin hit box.

#include <cmath>

#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "game/elements/muzzle_smoke.h"
#include "tests/game/elements/naval_fixture.h"

namespace game::testing {
namespace {

class VesselGunTest : public NavalTest {};

// ---- Turning ---------------------------------------------------------------------------------

struct TurnCase {
    const char* name;
    bool facing_right;
    double start;      // degrees
    Vector2 toward;    // from the turret
    double end;        // degrees, in the turret's frame
    double first_turn; // degrees after 1 s at 2 degrees a second
};

class TurretTurnTest : public VesselGunTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurretTurnTest, TheBarrelTurnsTheShortestWayWithinItsLimits) {
    const TurnCase& c = GetParam();
    VesselGun* gun = turret({0, -300}, "explosive", [&](VesselGun& g) {
        g.spawn_facingRight = c.facing_right;
        g.angle = c.start;
    });
    step();
    gun->aim(gun->get_global_position() + c.toward);
    step_seconds(1.0);
    EXPECT_NEAR(gun->barrel_angle(), c.first_turn, 0.05);
    gun->angle_speed = 100.0;
    step_seconds(2.0);
    EXPECT_NEAR(gun->barrel_angle(), c.end, 1e-6);
    EXPECT_FALSE(gun->turning);
}

// y grows downward: -50 is raised, 19 lowered. A left-facing turret sees the world mirrored.
INSTANTIATE_TEST_SUITE_P(
    Turning, TurretTurnTest,
    ::testing::Values(TurnCase{"AheadAndUp", true, 0, {1000, -363.970234}, -20, -2},
                      TurnCase{"HighUpStopsAtTheTopLimit", true, 0, {100, -1000}, -50, -2},
                      TurnCase{"LowDownStopsAtTheBottomLimit", true, 0, {1000, 1000}, 19, 2},
                      TurnCase{"BehindAndHighTurnsUp", true, -10, {-1000, -100}, -50, -12},
                      TurnCase{"BehindAndLowTurnsDown", true, -10, {-1000, 100}, 19, -8},
                      TurnCase{"MirroredAheadAndUp", false, 0, {-1000, -363.970234}, -20, -2},
                      TurnCase{"MirroredLowDown", false, 0, {-1000, 1000}, 19, 2},
                      TurnCase{"MirroredBehindAndHigh", false, -10, {1000, -100}, -50, -12},
                      TurnCase{"CloseEnoughSnaps", true, -19.99, {1000, -363.970234}, -20, -20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VesselGunTest, ADestroyedTurretNeitherTurnsNorFires) {
    VesselGun* gun = turret({0, -300});
    step();
    gun->aim({1000, -1300});
    step_seconds(0.5);
    gun->damage(100);
    const double angle = gun->barrel_angle();
    gun->aim({1000, 1000});
    gun->fire();
    step_seconds(1.0);
    EXPECT_EQ(gun->barrel_angle(), angle);
    EXPECT_EQ(count_of(CANNON_BALL), 0u);
}

// ---- Firing ----------------------------------------------------------------------------------

TEST_F(VesselGunTest, ASecondShotInsideTheCooldownIsLost) {
    Vessel* v = ship(0, "ally", {2}, [](Vessel& s) { s.controllable = true; });
    step();
    std::set<uint64_t> shots;
    press("action_z");
    step();
    release("action_z");
    step_noting(18, CANNON_BALL, shots);
    EXPECT_EQ(shots.size(), 2u);
    press("action_z");
    step();
    release("action_z");
    step_noting(18, CANNON_BALL, shots);
    EXPECT_EQ(shots.size(), 2u);
    step_noting(150, CANNON_BALL, shots);  // 3 s after the first shots
    v->fire_small();
    step_noting(18, CANNON_BALL, shots);
    EXPECT_EQ(shots.size(), 4u);
}

struct ShotCase {
    const char* name;
    const char* ammo;
    bool facing_right;
    const char* scene;  // what leaves the muzzle
    const char* sound;  // what is heard; "" for nothing
};

class TurretShotTest : public VesselGunTest, public ::testing::WithParamInterface<ShotCase> {};

// The shot leaves from the muzzle along the barrel in the world, mirror included, with the
// turret's team.
TEST_P(TurretShotTest, TheShotLeavesAlongTheBarrelWithTheTurretsTeam) {
    const ShotCase& c = GetParam();
    VesselGun* gun = turret({0, -300}, c.ammo, [&](VesselGun& g) {
        g.spawn_facingRight = c.facing_right;
        g.team = "foe";
    });
    step();
    gun->fire();
    step();
    const double ahead = c.facing_right ? 1.0 : -1.0;
    std::vector<engine::Node*> shots;
    for (engine::Node* n : root()->get_children())
        if (n->get_scene_file_path() == c.scene)
            shots.push_back(n);
    for (engine::Node* n : of_scene(c.scene))
        shots.push_back(n);
    ASSERT_EQ(shots.size(), 1u);
    auto* shot = dynamic_cast<engine::Node2D*>(shots[0]);
    EXPECT_EQ(shot->get("team").to_string(), "foe");
    const Vector2 muzzle = gun->get_node_as<engine::Node2D>("barrel/muzzle")->get_global_position();
    if (auto* body = dynamic_cast<engine::RigidBody2D*>(shot)) {
        EXPECT_NEAR(body->get_linear_velocity().x, ahead * 6000.0, 1.0);
        EXPECT_NEAR(shot->get_global_position().x, muzzle.x, 1e-6);
    } else {
        EXPECT_NEAR(std::cos(shot->get_global_rotation()), ahead, 1e-9);
    }
    bool heard = false;
    for (engine::Node* n : root()->get_children())
        heard |= *c.sound && n->get_scene_file_path() == c.sound;
    EXPECT_EQ(heard, *c.sound != '\0');
}

INSTANTIATE_TEST_SUITE_P(
    Ammunition, TurretShotTest,
    ::testing::Values(
        ShotCase{"ExplosiveRight", "explosive", true, "elements/team_cannonBall", "elements/sound_cannon"},
        ShotCase{"ExplosiveLeft", "explosive", false, "elements/team_cannonBall", "elements/sound_cannon"},
        ShotCase{"FiftyLeft", "50", false, "elements/team_50", "elements/sound_new_rifle_fire"},
        ShotCase{"GrapeRight", "grape", true, "elements/bullet_shell", ""},
        ShotCase{"GrapeLeft", "grape", false, "elements/bullet_shell", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VesselGunTest, AnUnknownAmmunitionFiresNothingButStillCoolsDown) {
    VesselGun* gun = turret({0, -300}, "canister");
    step();
    const size_t before = field->get_child_count();
    gun->fire();
    step_seconds(0.5);
    EXPECT_FALSE(gun->ready_to_fire);
    size_t smoke = 0;
    for (engine::Node* n : field->get_children())
        smoke += n->is_in_group("muzzle_smoke");
    EXPECT_EQ(field->get_child_count() - smoke, before);
    step_seconds(2.6);
    EXPECT_TRUE(gun->ready_to_fire);
}

// 240 shots, of which about 170 would smoke: the scene never holds more than 90 puffs.
TEST_F(VesselGunTest, AHundredAndTwentyTurretsFiringTwiceNeverPassNinetyPuffs) {
    std::vector<VesselGun*> guns;
    for (int i = 0; i < 120; ++i)
        guns.push_back(turret({-3000.0 + 50.0 * i, -300}, "grape"));
    step();
    size_t most = 0;
    for (int round = 0; round < 2; ++round) {
        for (VesselGun* gun : guns)
            gun->fire();
        for (int frame = 0; frame < 200; ++frame) {
            step();
            most = std::max(most, tree().get_node_count_in_group("muzzle_smoke"));
        }
    }
    EXPECT_EQ(most, size_t(VesselGun::MAX_SMOKE));
}

TEST_F(VesselGunTest, AboutSevenShotsInTenMakeSmoke) {
    std::vector<VesselGun*> guns;
    for (int i = 0; i < 60; ++i)
        guns.push_back(turret({-3000.0 + 100.0 * i, -300}, "grape"));
    step();
    for (VesselGun* gun : guns)
        gun->fire();
    step(2);
    const size_t puffs = tree().get_node_count_in_group("muzzle_smoke");
    EXPECT_GT(puffs, 30u);
    EXPECT_LT(puffs, 55u);
}

// ---- Damage and fire -------------------------------------------------------------------------

TEST_F(VesselGunTest, ATurretDestroyedLightsItsFireOnce) {
    VesselGun* gun = turret({0, -300});
    step();
    auto* fire = gun->get_node_as<FireSpawnLog>("fire_spawn");
    gun->damage(60);
    EXPECT_TRUE(gun->enabled);
    EXPECT_EQ(fire->spawns, 0);
    gun->damage_by_artillery(60);
    EXPECT_FALSE(gun->enabled);
    EXPECT_TRUE(gun->burning);
    gun->damage(200);
    gun->destroy();
    EXPECT_EQ(fire->spawns, 1);
    step();
    EXPECT_EQ(gun->get_node_as<engine::AnimationPlayer>("anim")->get_current_animation(), "destroy");
}

// The turret's own spawner scatters burning patches over it from a period after it is lit.
TEST_F(VesselGunTest, ADestroyedTurretBurns) {
    auto* gun = place<VesselGun>("elements/vessel_gun", {0, -300});
    step();
    gun->damage(100);
    step_seconds(2.0);
    EXPECT_GT(tree().get_node_count_in_group("live_fire"), 0u);
}

TEST_F(VesselGunTest, ATurretWithoutAFireSpawnerIsDestroyedAllTheSame) {
    VesselGun* gun = turret({0, -300}, "explosive", [](VesselGun& g) {
        engine::Node* fire = g.get_node_or_null("fire_spawn");
        g.remove_child(fire);
        delete fire;
    });
    step();
    gun->damage(100);
    EXPECT_FALSE(gun->enabled);
    EXPECT_FALSE(gun->burning);
}

// ---- Team shots at turret speed --------------------------------------------------------------

struct ThroughCase {
    const char* name;
    const char* scene;
    double per_strike;
};

class ShotThroughShipTest : public VesselGunTest, public ::testing::WithParamInterface<ThroughCase> {};

// The shot bursts at the ship's side: its reach holds the ship's body and its hit box, each
// struck once.
TEST_P(ShotThroughShipTest, AShotThroughAShipStrikesItOncePerNodeInReach) {
    const ThroughCase& c = GetParam();
    Vessel* target = ship(1500, "foe");
    step(10);
    auto* shot = place<engine::RigidBody2D>(c.scene, {0, AFLOAT - 30}, [](engine::RigidBody2D& s) {
        s.set("team", "ally");
        s.set("gravity_scale", 0.0);
    });
    step();
    shot->set_linear_velocity({6000, 0});
    step_seconds(1.0);
    EXPECT_DOUBLE_EQ(target->health, target->max_health - 2 * c.per_strike);
}

INSTANTIATE_TEST_SUITE_P(Shots, ShotThroughShipTest,
                         ::testing::Values(ThroughCase{"CannonBall", "elements/team_cannonBall", 200.0},
                                           ThroughCase{"Fifty", "elements/team_50", 100.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// At 100 units a step, a 10-unit hit box lies between two steps' places: the shot still bursts
// on it.
TEST_F(VesselGunTest, AThinTurretHitBoxIsStruckNeverPassedThrough) {
    for (double offset : {0.0, 25.0, 50.0, 75.0}) {
        VesselGun* gun = turret({1500 + offset, -300}, "explosive", [](VesselGun& g) {
            g.team = "foe";
            auto* shape = g.get_node_as<engine::CollisionShape2D>("hitbox/shape");
            shape->size = Vector2(10, 10);
        });
        step(2);
        const Vector2 box = gun->get_node_as<engine::Node2D>("hitbox/shape")->get_global_position();
        auto* shot = place<engine::RigidBody2D>(CANNON_BALL, {0, box.y}, [](engine::RigidBody2D& s) {
            s.set("team", "ally");
            s.set("gravity_scale", 0.0);
        });
        step(7);  // armed
        shot->set_linear_velocity({6000, 0});
        step(20);  // there in 15 steps; a burst shot lingers 18 more
        EXPECT_FALSE(gun->enabled) << "offset " << offset;
        EXPECT_NEAR(shot->get_global_position().x, box.x - 5 - 7, 8.0) << "offset " << offset;
        gun->queue_free();
        step_seconds(0.5);
    }
}

// Shots that meet nothing burst when their fuse runs out (15 s) and are gone 0.3 s or 0.8 s
// later: the field holds what it held before.
TEST_F(VesselGunTest, LiveShotsAreGoneAfterTheirFuses) {
    std::vector<VesselGun*> guns;
    for (int i = 0; i < 20; ++i)
        guns.push_back(turret({-1000.0 + 100.0 * i, -300}, i % 2 ? "50" : "explosive", [](VesselGun& g) {
            g.angle = -45;
            g.shot_speed = 50.0;
        }));
    step();
    for (VesselGun* gun : guns)
        gun->fire();
    step(3);
    ASSERT_EQ(count_of(CANNON_BALL) + count_of(SHOT_50), 20u);
    for (engine::Node* n : of_scene(CANNON_BALL))
        n->set("gravity_scale", 0.0);
    for (engine::Node* n : of_scene(SHOT_50))
        n->set("gravity_scale", 0.0);
    step_seconds(15.2);
    EXPECT_EQ(count_of(CANNON_BALL) + count_of(SHOT_50), 20u);
    step_seconds(0.9);
    EXPECT_EQ(count_of(CANNON_BALL) + count_of(SHOT_50), 0u);
}

}  // namespace
}  // namespace game::testing

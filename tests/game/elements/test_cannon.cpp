// The field cannon: its aim order within its limits, the drill one step at a time through the
// prompt, the fire order by crew and step, where its shots leave for, its start-up; and the earlier
// cannon that needs a soldier at its igniter.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/animation_player.h"
#include "game/elements/cannon_old.h"
#include "game/elements/player.h"
#include "game/script/bullet.h"
#include "game/ui/interact.h"
#include "tests/game/elements/artillery_fixture.h"

namespace game::testing {
namespace {

// At the 60 frames a second these tests count by, this is a third over a second. A drill animation
// that lasts longer would leave its step unfinished when the checks run.
constexpr int DRILL_FRAMES = 80;  // frames that see any drill step through

// The helpers read a cannon through its child nodes and its prompt, so the tests see what a player
// would see rather than the cannon's own bookkeeping.
class CannonTest : public ArtilleryTest {
protected:
    std::string playing(Cannon* c) { return c->get_node_as<engine::AnimationPlayer>("anim")->get_current_animation(); }
    std::string label(Cannon* c) { return interact_prompt_of(c)->action_name; }
    double barrel_rotation(Cannon* c) { return c->get_node_as<engine::Node2D>("barrel")->rotation; }
};

// The barrel's angle is signed, with up negative because y grows downwards, and it is held between
// -50 and 19. The bearing is taken as seen by the cannon, mirrored when it faces left, and then
// clamped. A level point behind has a bearing of 180 and ends at 19, while one only 10 higher has
// about -179.4 and ends at the opposite limit, -50.
TEST_F(CannonTest, WedgeTurnsTheBarrelTowardThePointWithinItsLimits) {
    struct Case {
        const char* what;
        bool facing_right;
        Vector2 point;  // from the cannon
        double angle;   // degrees, where the barrel comes to rest
    };
    // About -5.7 degrees, well inside the limits, so the barrel comes to rest on the bearing
    // itself and not on a limit.
    const double ahead = engine::rad_to_deg(std::atan2(-100.0, 1000.0));
    const Case cases[] = {
        {"ahead and a little up", true, {1000, -100}, ahead},
        {"behind, level", true, {-1000, 0}, 19.0},
        {"behind, a little up", true, {-1000, -10}, -50.0},
        {"far above", true, {0, -1000}, -50.0},
        {"ahead of a cannon facing left", false, {-1000, -100}, ahead},
        {"behind a cannon facing left", false, {1000, -100}, -50.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The facing goes in through the set-up callback, ahead of the first step, because
        // start-up is what turns it into the cannon's mirrored scale.
        Cannon* gun = cannon({0, 0}, [&](Cannon& k) { k.spawn_facingRight = c.facing_right; });
        step();
        // An aim order takes a point in the world, so the table's offset is added to where the
        // cannon stands.
        gun->wedge(gun->get_global_position() + c.point);
        // 2 degrees a second: 50 degrees take 25 s.
        for (int i = 0; i < 26 * 60 && gun->turning; ++i)
            step();
        // The loop also ends when its 1560 frames run out. This check tells a barrel at rest from
        // one that is still on its way.
        EXPECT_FALSE(gun->turning);
        // One frame turns the barrel by a thirtieth of a degree, so this tolerance only passes if
        // the last step stops on the target instead of running past it.
        EXPECT_NEAR(gun->barrel_angle(), c.angle, 1e-9);
        // Freeing waits for the frame to end, hence the step. The next case puts its cannon on the
        // same spot.
        gun->queue_free();
        step();
    }
}

// From -50 to 19 is 69 degrees, which at 2 degrees a second takes 34.5 s, or 2070 frames. The test
// stops one frame short of that, then takes the last one.
TEST_F(CannonTest, AFullSweepFromRaisedToLoweredTakes34AndAHalfSeconds) {
    Cannon* gun = cannon({0, 0}, [](Cannon& k) { k.angle = -50.0; });
    step();
    // A level point behind the cannon is clamped to the lower limit, so this order asks for the
    // whole sweep.
    gun->wedge({-1000, 0});
    step(2069);
    EXPECT_TRUE(gun->turning);
    EXPECT_LT(gun->barrel_angle(), 19.0);
    step();
    EXPECT_FALSE(gun->turning);
    // Exact equality holds only if the last step sets the barrel to its limit. A sum of 2070 small
    // steps would carry a rounding error.
    EXPECT_EQ(gun->barrel_angle(), 19.0);
    // A new order takes over from where the barrel stands.
    gun->wedge({1000, 0});
    // One second at 2 degrees a second brings the barrel from 19 to 17 on its way to 0. The
    // tolerance is wider here because the value is a sum of sixty steps.
    step(60);
    EXPECT_NEAR(gun->barrel_angle(), 17.0, 1e-6);
}

// Each use plays the animation of the current step, and its end moves the action on and renames
// the prompt. The order is fire, clean, powder, load and then fire again.
TEST_F(CannonTest, EachDrillStepNamesTheNextOnThePrompt) {
    Cannon* gun = cannon({0, 0});
    step();
    // A new cannon starts ready to fire, so the first use already sends a ball without any drill
    // before it.
    EXPECT_EQ(label(gun), "Fire");
    struct Step {
        const char* animation;
        int next;
        const char* label;
        size_t balls;  // fired so far
    };
    // The fifth row repeats the first to show that the drill closes into a circle. The ball count
    // moves only on the two fire rows.
    const Step drill[] = {
        {"fire", Cannon::CLEAN, "Clean", 1}, {"clean", Cannon::POWDER, "Powder", 1}, {"powder", Cannon::LOAD, "Load", 1},
        {"load", Cannon::FIRE, "Fire", 1},   {"fire", Cannon::CLEAN, "Clean", 2},
    };
    // The set gathers the ids of balls seen over the whole drill. A ball noted in many frames
    // counts once, and one that has since burst and gone still counts.
    std::set<uint64_t> balls;
    for (const Step& s : drill) {
        SCOPED_TRACE(s.animation);
        // The prompt is shown first, since otherwise the check that using the cannon hides it
        // would pass on a prompt that was never visible.
        gun->show_interact_ui();
        gun->interacted();
        EXPECT_FALSE(interact_prompt_of(gun)->is_visible()) << "the prompt hides while the step plays";
        EXPECT_EQ(playing(gun), s.animation);
        // Using it again mid-step goes on with the same step.
        step_noting(10, BALL, balls);
        // The second use comes ten frames into the step. Had it skipped ahead, the action below
        // would be one step too far, and on a fire row a second shot would spoil the ball count.
        gun->interacted();
        step_noting(DRILL_FRAMES, BALL, balls);
        EXPECT_EQ(gun->action, s.next);
        EXPECT_EQ(label(gun), s.label);
        EXPECT_EQ(balls.size(), s.balls);
    }
}

TEST_F(CannonTest, FuegoFiresOnlyAtTheFireStepWithACrewmanOfItsTeam) {
    struct Case {
        const char* crew;
        int action;
        bool fires;
    };
    const Case cases[] = {
        {"none", Cannon::FIRE, false}, {"foe", Cannon::FIRE, false},  {"ally", Cannon::FIRE, true},
        {"player", Cannon::FIRE, true}, {"ally", Cannon::LOAD, false}, {"player", Cannon::CLEAN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.crew) + " at step " + Cannon::step_label(c.action));
        // The step is set before the cannon starts, so a case can begin in the middle of the drill
        // without playing the steps that lead there.
        Cannon* gun = cannon({0, 0}, [&](Cannon& k) { k.action = c.action; });
        engine::Node* crewman = nullptr;
        if (std::string(c.crew) == "player")
            crewman = place<Player>("elements/player", {-50, 0});
        else if (std::string(c.crew) != "none")
            crewman = stand_in(c.crew, {-50, 0});
        // The crewman is noticed through the physics world, which needs these frames to find him
        // and report him. An order given at once would meet a cannon without crew.
        step(2);
        gun->fuego();
        // An accepted order starts the animation within the call, but the ball leaves later in it.
        // That is why balls are counted only after the drill frames.
        EXPECT_EQ(playing(gun) == "fire", c.fires);
        step(DRILL_FRAMES);
        EXPECT_EQ(count_of(BALL), c.fires ? 1u : 0u);
        // Balls outlive the cannon that fired them, and one left over would be counted in the next
        // case.
        for (engine::Node* n : of_scene(BALL))
            n->queue_free();
        gun->queue_free();
        if (crewman)
            crewman->queue_free();
        step();
    }
}

// The two orders choose differently. The artillery order reaches crewed cannons of the player's
// team, while the aim order turns both allied cannons, crewed or not, and leaves the foe's alone.
// Without permission neither order has an effect.
TEST_F(CannonTest, ThePlayersArtilleryAndAimOrdersReachTheCannonsOfTheirSide) {
    struct Case {
        const char* order;
        const char* player_team;
        bool permitted;
        // Which cannon answers: fires for the artillery order, turns for the aim order.
        bool ally_crewed, ally_uncrewed, foe_crewed;
    };
    const Case cases[] = {
        {"artillery", "ally", true, true, false, false}, {"artillery", "foe", true, false, false, true},
        {"artillery", "ally", false, false, false, false}, {"wedge", "ally", true, true, true, false},
        {"wedge", "foe", true, true, true, false},         {"wedge", "ally", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.order) + " by a player of team " + c.player_team +
                     (c.permitted ? "" : " without leave"));
        // The player stands 1000 away from the nearest cannon, so he cannot pass for the crew of
        // any of them.
        auto* me = place<Player>("elements/player", {-1000, 0}, [&](Player& p) { p.team = c.player_team; });
        Cannon* ally_crewed = cannon({0, 0});
        Cannon* ally_uncrewed = cannon({400, 0});
        Cannon* foe_crewed = cannon({800, 0}, [](Cannon& k) { k.team = "foe"; });
        // Each crewman stands 50 to the left of his cannon. The middle cannon has nobody nearer
        // than 350 and so stays without crew.
        engine::Node* crew[] = {stand_in("ally", {-50, 0}), stand_in("foe", {750, 0})};
        step(2);
        // Both permissions are switched together, so a refused case is refused for its own order
        // and not because of the other one.
        g()->canArtillery = g()->canWedge = c.permitted;
        if (std::string(c.order) == "artillery")
            me->command_artillery(10000.0);
        else
            me->command_wedge(Vector2(400, -300), 1000.0);
        auto answered = [&](Cannon* gun) { return std::string(c.order) == "artillery" ? playing(gun) == "fire" : gun->turning; };
        EXPECT_EQ(answered(ally_crewed), c.ally_crewed);
        EXPECT_EQ(answered(ally_uncrewed), c.ally_uncrewed);
        EXPECT_EQ(answered(foe_crewed), c.foe_crewed);
        // Fired cannons are given time to let their balls go before the field is cleared.
        // Otherwise a late ball could turn up in the next case.
        step(DRILL_FRAMES);
        for (engine::Node* n : of_scene(BALL))
            n->queue_free();
        for (engine::Node* n : {static_cast<engine::Node*>(me), static_cast<engine::Node*>(ally_crewed),
                                static_cast<engine::Node*>(ally_uncrewed), static_cast<engine::Node*>(foe_crewed), crew[0], crew[1]})
            n->queue_free();
        step();
    }
}

// Calling the shot directly leaves out the drill, the crew and the animation. A barrel at -10
// degrees points to -10 in the world when the cannon faces right, and mirrored to -180 + 10 = -170
// when it faces left.
TEST_F(CannonTest, ShotsLeaveAlongTheBarrelAsDrawnAndGrapeCarriesTheTeam) {
    struct Case {
        const char* shot;
        bool facing_right;
        double heading;  // degrees in the world
        size_t balls, pellets;
    };
    // The chain row stands for a kind of shot that sends out neither ball nor pellet. The smoke
    // must still appear for it.
    const Case cases[] = {
        {"explosive", true, -10.0, 1, 0},  {"explosive", false, -170.0, 1, 0}, {"grape", true, -10.0, 0, 1},
        {"grape", false, -170.0, 0, 1},    {"chain", true, 0.0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shot) + (c.facing_right ? " facing right" : " facing left"));
        Cannon* gun = cannon({0, 0}, [&](Cannon& k) {
            k.shot = c.shot;
            k.team = "foe";
            k.angle = -10.0;
            k.spawn_facingRight = c.facing_right;
        });
        step();
        // Smoke from an earlier case may still hang in the air, so the check looks for one more
        // puff rather than for exactly one.
        const int smoke_before = int(tree().get_nodes_in_group("muzzle_smoke").size());
        gun->add_cannonBall();
        EXPECT_EQ(int(tree().get_nodes_in_group("muzzle_smoke").size()), smoke_before + 1) << "smoke whatever the shot";
        const Vector2 muzzle = gun->get_node_as<engine::Node2D>("barrel/muzzle")->get_global_position();
        const Vector2 heading = Vector2::from_angle(engine::deg_to_rad(c.heading));
        const auto balls = of_scene(BALL);
        ASSERT_EQ(balls.size(), c.balls);
        for (engine::Node* n : balls) {
            auto* ball = dynamic_cast<engine::RigidBody2D*>(n);
            EXPECT_NEAR(ball->get_global_position().distance_to(muzzle), 0.0, 1e-6);
            // The world keeps velocities in single precision.
            EXPECT_NEAR(ball->get_linear_velocity().x, heading.x * Cannon::SHOT_SPEED, 1e-3);
            EXPECT_NEAR(ball->get_linear_velocity().y, heading.y * Cannon::SHOT_SPEED, 1e-3);
            ball->queue_free();
        }
        const auto pellets = tree().get_nodes_in_group("bullet");
        ASSERT_EQ(pellets.size(), c.pellets);
        for (engine::Node* n : pellets) {
            auto* pellet = dynamic_cast<Bullet*>(n);
            EXPECT_EQ(pellet->get_scene_file_path(), "elements/bullet_shell");
            EXPECT_EQ(pellet->team, "foe");
            // The remainder brings the difference into the range from -pi to pi, so that two
            // headings a full turn apart, such as -170 and 190 degrees, count as the same.
            EXPECT_NEAR(std::remainder(pellet->get_global_rotation() - heading.angle(), 2 * engine::PI), 0.0, 1e-9);
            pellet->queue_free();
        }
        gun->queue_free();
        step();
    }
}

// Three cannons start side by side: one with the default type, one whose type has no picture, and
// one on the other side facing left.
TEST_F(CannonTest, StartUpTakesThePictureTheSideAndTheFacing) {
    // The barrel gets a marker picture before start-up. Whatever it shows afterwards tells whether
    // start-up replaced it.
    auto scene_picture = [](Cannon& k) { k.get_node_as<engine::Sprite2D>("barrel/sprite")->texture = "disc"; };
    Cannon* plain = cannon({0, 0}, scene_picture);
    Cannon* unknown = cannon({300, 0}, [&](Cannon& k) {
        scene_picture(k);
        k.type = "bronze_of_nowhere";
    });
    Cannon* foe = cannon({600, 0}, [](Cannon& k) {
        k.team = "foe";
        k.spawn_facingRight = false;
        k.angle = -20.0;
    });
    step();
    EXPECT_EQ(plain->get_node_as<engine::Sprite2D>("barrel/sprite")->texture, "sprites/cannon_barrel_thin");
    EXPECT_EQ(unknown->get_node_as<engine::Sprite2D>("barrel/sprite")->texture, "disc")
        << "a missing picture keeps the scene's";
    EXPECT_TRUE(plain->is_in_group("interactable"));
    // Only the allied cannon can be used by hand. The foe's stays out of the group.
    EXPECT_FALSE(foe->is_in_group("interactable"));
    EXPECT_TRUE(plain->facingRight);
    EXPECT_FALSE(foe->facingRight);
    EXPECT_EQ(foe->scale.x, -1.0);
    // The prompt is drawn at scale 1: mirrored back, it reads the right way.
    EXPECT_EQ(interact_prompt_of(foe)->get_global_transform().x.x, 1.0);
    // The angle is kept in the cannon's own frame, so mirroring the whole cannon does not change
    // its sign.
    EXPECT_NEAR(foe->barrel_angle(), -20.0, 1e-9);
    // A number outside the drill must not become the action. It leaves the cannon at the fire step
    // and prints a line naming the number.
    foe->set_action(7);
    EXPECT_EQ(foe->action, Cannon::FIRE);
    EXPECT_TRUE(printed_containing("no drill step 7"));
}

// This cannon has no drill. All four combinations of load and gunner are tried, and only the one
// with both lets a ball go.
TEST_F(CannonTest, TheEarlierCannonFiresOnlyLoadedWithASoldierAtItsIgniter) {
    struct Case {
        bool loaded, soldier, fires;
    };
    const Case cases[] = {{false, false, false}, {false, true, false}, {true, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.loaded ? "loaded" : "empty") + (c.soldier ? ", a soldier at the igniter" : ""));
        auto* gun = place<CannonOld>("elements/cannon_old", {0, 0}, [&](CannonOld& k) { k.loaded = c.loaded; });
        StandInPerson* gunner = c.soldier ? stand_in("ally", {-30, 0}) : nullptr;
        step(2);
        gun->fuego();
        step(2);
        EXPECT_EQ(count_of(BALL), c.fires ? 1u : 0u);
        // A shot uses up the load, while a refused order leaves it in place for a later one.
        EXPECT_EQ(gun->loaded, c.loaded && !c.fires);
        for (engine::Node* n : of_scene(BALL)) {
            // It drops out of the mouth with no speed of its own: after two frames it has only
            // begun to fall.
            EXPECT_LT(dynamic_cast<engine::RigidBody2D*>(n)->get_linear_velocity().length(), 10.0);
            n->queue_free();
        }
        gun->queue_free();
        if (gunner)
            gunner->queue_free();
        step();
    }
}

// Loading happens in two stages: the ball is taken in within three frames, but the cannon counts
// as loaded only some time later.
TEST_F(CannonTest, AnEarlierCannonLoadsFromALooseBallAtItsMouth) {
    auto* gun = place<CannonOld>("elements/cannon_old", {0, 0});
    step();
    const Vector2 mouth = gun->get_node_as<engine::Node2D>("barrel/validator")->get_global_position();
    auto* ball = new engine::RigidBody2D();
    // The ball is made by hand with both groups, no gravity and an empty collision mask, so it
    // stays at the mouth without a push from anything it would collide with.
    ball->add_to_group("pickable");
    ball->add_to_group("ammo_cannon");
    ball->set_collision_layer(4);
    ball->set_collision_mask(0);
    ball->gravity_scale = 0.0;
    ball->position = mouth;
    ball->add_child(new engine::CollisionShape2D());
    field->add_child(ball);
    // The cannon frees the ball, which would leave the plain pointer dangling. The handle turns
    // empty instead and can still be asked.
    engine::Handle<engine::Node> rolled_in(ball);
    step(3);
    EXPECT_FALSE(rolled_in.get()) << "taken in";
    EXPECT_FALSE(gun->loaded);
    step(90);
    EXPECT_TRUE(gun->loaded);
    // The igniter is checked along with the load, since a loaded cannon shows it.
    EXPECT_TRUE(gun->get_node_as<engine::Node2D>("barrel/igniter")->is_visible());
}

}  // namespace
}  // namespace game::testing

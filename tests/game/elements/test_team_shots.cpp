// The team shots: the team cannon ball, the .50 shot and the artillery shell. Their arming and
// team masks, whom their burst strikes, how each kind strikes and lingers, the shell's flight, a
// fast shot bursting where it first touched, and the ball's dust.

#include <gtest/gtest.h>

#include "engine/physics/area_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/render/cpu_particles_2d.h"
#include "engine/render/sprite_2d.h"
#include "game/elements/artillery_shell.h"
#include "game/elements/effects_cannonExplosion.h"
#include "game/elements/player.h"
#include "game/elements/team_cannonBall.h"
#include "game/script/teams.h"
#include "tests/game/elements/artillery_fixture.h"

namespace game::testing {
namespace {

using teams::bit;

// These scene paths stand beside SHELL, which comes from the artillery fixture; the loops below
// run the same checks over the three of them.
constexpr const char* TEAM_BALL = "elements/team_cannonBall";
constexpr const char* TEAM_50 = "elements/team_50";
// Frames that pass before a shot counts as armed in these tests: the masks test finds it unarmed
// after 5 steps and armed after 7.
constexpr int ARMING_FRAMES = 7;

// Adds shot makers to the artillery fixture. A test places its people, calls armed_shot to get a
// live shot beside them, then calls explode itself, so the burst happens at a known spot rather
// than wherever a flight would end.
class TeamShotTest : public ArtilleryTest {
protected:
    /// A shot of scene `kind` of `team` held still at `at`, its reach `reach` units round.
    engine::Node2D* shot(const char* kind, const std::string& team, Vector2 at, double reach = 0.0) {
        // The three kinds don't share one set of members, so gravity and speed are set just where
        // the scene has them. Left alone, a ball could fall and a shell would fly off once armed,
        // and the distances the tests rely on would shift.
        return place(kind, at, [&](engine::Node2D& s) {
            s.set("team", team);
            if (s.has_member("gravity_scale"))
                s.set("gravity_scale", 0.0);
            if (s.has_member("speed"))
                s.set("speed", 0.0);
            // A reach of 0 keeps the radius the scene came with; a positive one replaces the
            // radius of the hurtbox, the area that decides whom the burst finds.
            if (reach > 0)
                s.get_node_as<engine::CollisionShape2D>("hurtbox/shape")->radius = reach;
        });
    }
    // Steps the whole scene by the arming time, so everything placed earlier also ages by 7
    // frames. The check is an EXPECT because gtest's ASSERT macros need a function that returns
    // void.
    engine::Node2D* armed_shot(const char* kind, const std::string& team, Vector2 at, double reach = 0.0) {
        engine::Node2D* s = shot(kind, team, at, reach);
        step(ARMING_FRAMES);
        EXPECT_TRUE(s->get("armed").as_bool()) << kind;
        return s;
    }
    static int64_t mask_of(engine::Node* s, const char* child) {
        return s->get_node_as<engine::CollisionObject2D>(child)->get_collision_mask();
    }
};

// The masks must come from the team held at the moment of arming, not from the one held when the
// shot was added. Until then the contact area keeps the mask it was given.
TEST_F(TeamShotTest, ArmingGivesTheContactAreaAndTheReachTheTeamsMasks) {
    struct Case {
        std::string team;
        int64_t area, hurtbox;  // masks once armed; the scene gave area 1 + 13 and hurtbox 13
    };
    const int64_t scene_area = 1 | bit(13), scene_hurtbox = bit(13);
    // Foe and neutral end with the very masks set on the scene, so the ally row is the one where
    // bit 13 gives way to bit 18. The contact area keeps bit value 1 in each row; the hurtbox
    // never has it.
    const Case cases[] = {
        {"ally", 1 | bit(18), bit(18)},
        {"foe", 1 | bit(13), bit(13)},
        {"neutral", scene_area, scene_hurtbox},
    };
    for (const char* kind : {TEAM_BALL, TEAM_50, SHELL}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind) + " of team " + c.team);
            // Both masks are written by hand so that the expected values don't hang on what the
            // scene file holds.
            engine::Node2D* s = place(kind, {0, -500}, [&](engine::Node2D& n) {
                n.get_node_as<engine::CollisionObject2D>("area")->set_collision_mask(scene_area);
                n.get_node_as<engine::CollisionObject2D>("hurtbox")->set_collision_mask(scene_hurtbox);
                // Starts as an ally and changes side below. A shot that settled its masks on being
                // added would show bit 18 in the foe row, where bit 13 is expected.
                n.set("team", std::string("ally"));
                if (n.has_member("gravity_scale"))
                    n.set("gravity_scale", 0.0);
            });
            s->set("team", c.team);  // a maker may set the team after adding the shot
            // Five frames fall short of arming and two more make up ARMING_FRAMES, so the change
            // is caught between the two counts.
            step(5);
            EXPECT_FALSE(s->get("armed").as_bool());
            EXPECT_EQ(mask_of(s, "area"), scene_area);
            step(2);
            EXPECT_TRUE(s->get("armed").as_bool());
            EXPECT_EQ(mask_of(s, "area"), c.area);
            EXPECT_EQ(mask_of(s, "hurtbox"), c.hurtbox);
            s->queue_free();
            step();
        }
    }
}

// An ally ball bursts amid a foe, an ally, and an ally carried by a distant foe. Each struck part
// must be traced up its parents to someone the shot may hurt, and nobody on the shot's own side
// may be called.
TEST_F(TeamShotTest, TheBurstStrikesTheFirstAncestorOfTheOtherSideThatTakesTheBlow) {
    // A hit box of the foe side on an ally carried by a foe: the climb from the box passes over
    // the box (no team) and the ally to the foe that carries them.
    StandInPerson* carrier = stand_in("foe", {3000, 0});
    // The carrier stands at 3000, so a local x of -3040 puts the carried ally at -40 in the world,
    // inside the burst's reach of 200, while the carrier's own parts stay far outside it.
    auto* carried = dynamic_cast<StandInPerson*>(engine::instantiate_scene("tests/stand_in_person"));
    carried->team = "ally";
    carried->position = Vector2(-3000 - 40, 0);
    auto* hitbox = new engine::Area2D();
    // On the foe parts' layer the box is found by an ally shot's hurtbox although its direct
    // parent is an ally. With a mask of 0 it looks for nothing itself.
    hitbox->set_collision_layer(bit(teams::LAYER_FOE_PARTS));
    hitbox->set_collision_mask(0);
    hitbox->position = Vector2(0, -50);
    hitbox->add_child(new engine::CollisionShape2D());
    carried->add_child(hitbox);
    carrier->add_child(carried);
    StandInPerson* foe = stand_in("foe", {40, 0});
    StandInPerson* ally = stand_in("ally", {-120, 0});
    step();
    engine::Node2D* s = armed_shot(TEAM_BALL, "ally", {0, -50}, 200.0);
    s->call("explode");
    EXPECT_EQ(foe->count_calls("damage_by_artillery"), 6) << "once for each hit part in reach";
    // Six parts at 200 a blow make 1200.
    EXPECT_EQ(foe->total("damage_by_artillery"), 1200.0);
    EXPECT_EQ(ally->calls.size(), 0u);
    EXPECT_EQ(carried->calls.size(), 0u);
    // One call, from the box alone. Six or more would mean that the carrier's own distant parts
    // had been reached as well.
    EXPECT_EQ(carrier->count_calls("damage_by_artillery"), 1);
    s->call("explode");
    EXPECT_EQ(foe->count_calls("damage_by_artillery"), 6) << "a shot bursts once";
}

TEST_F(TeamShotTest, AFoeShellSparesThePlayerButNotTheAlliesBesideHim) {
    struct Case {
        const char* kind;
        int player_hits;
    };
    for (const Case& c : {Case{SHELL, 0}, Case{TEAM_BALL, 6}}) {
        SCOPED_TRACE(c.kind);
        StandInPerson* player = stand_in("ally", {0, 0});
        player->add_to_group("player");
        StandInPerson* beside = stand_in("ally", {50, 0});
        step();
        engine::Node2D* s = armed_shot(c.kind, "foe", {20, -50}, 200.0);
        s->call("explode");
        EXPECT_EQ(player->count_calls("damage_by_artillery"), c.player_hits);
        EXPECT_EQ(beside->count_calls("damage_by_artillery"), 6);
        // The casts give the braced list a single element type; a range-for can't deduce one from
        // a mix of pointer types.
        for (engine::Node* n : {static_cast<engine::Node*>(player), static_cast<engine::Node*>(beside), static_cast<engine::Node*>(s)})
            n->queue_free();
        step();
    }
    // The player himself, by his hit parts and body: a foe shell leaves his health be.
    for (const Case& c : {Case{SHELL, 0}, Case{TEAM_BALL, 6}}) {
        SCOPED_TRACE(std::string(c.kind) + " on the player");
        auto* me = place<Player>("elements/player", {0, 0});
        step(2);
        // Set anew for each kind, since the global state outlives the player node. Six blows of
        // 200 leave 8800 after the ball, and the shell must leave the full 10000.
        g()->player_health = 10000.0;
        engine::Node2D* s = armed_shot(c.kind, "foe", {0, -50}, 200.0);
        s->call("explode");
        EXPECT_EQ(g()->player_health, 10000.0 - 200.0 * c.player_hits);
        me->queue_free();
        s->queue_free();
        step();
    }
}

// The .50 shot differs from the other two in the method it calls, in its damage and in how long it
// stays: 48 frames against 18, which at 60 steps a second is 0.8 s against 0.3 s.
TEST_F(TeamShotTest, EachKindStrikesWithItsOwnCallAndLingersItsOwnTime) {
    struct Case {
        const char* kind;
        const char* call;
        double amount;
        int linger;  // frames from the burst until it is gone
    };
    const Case cases[] = {
        {TEAM_BALL, "damage_by_artillery", 200.0, 18},
        {TEAM_50, "damage", 100.0, 48},
        {SHELL, "damage_by_artillery", 200.0, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        StandInPerson* foe = stand_in("foe", {0, 0});
        step();
        engine::Node2D* s = armed_shot(c.kind, "ally", {0, -50}, 200.0);
        // The handle turns empty once the node is freed. The raw pointer can't tell, and must not
        // be used after the linger has run out.
        engine::Handle<engine::Node> alive(s);
        s->call("explode");
        EXPECT_EQ(foe->count_calls(c.call), 6);
        EXPECT_EQ(foe->total(c.call), 6 * c.amount);
        EXPECT_FALSE(s->get_node_as<engine::CanvasItem>("sprite")->is_visible());
        EXPECT_TRUE(s->get_node_as<engine::CanvasItem>("explosion_sprite")->is_visible());
        EXPECT_TRUE(s->get_node_as<engine::CPUParticles2D>("dirt")->is_emitting());
        // Brackets the end instead of naming its exact frame: a linger of 18 must leave the shot
        // alive after 17 steps and gone after 19.
        step(c.linger - 1);
        EXPECT_TRUE(alive.get());
        // Asked by name because a kind without a freeze member goes through the same loop. Where
        // there is one, the burst shot must still be held in place near the end of its linger.
        if (s->has_member("freeze")) {
            EXPECT_TRUE(s->get("freeze").as_bool());
        }
        step(2);
        EXPECT_FALSE(alive.get());
        foe->queue_free();
        step();
    }
}

// Order matters here: the first shot gets its 7 frames before the blast is added, and the second
// is placed after the blast, so the two differ in being armed when it reaches them. They sit 30
// units to either side of it.
TEST_F(TeamShotTest, ABlastBurstsArmedShotsButNotFreshOnes) {
    for (const char* kind : {TEAM_BALL, TEAM_50, SHELL}) {
        SCOPED_TRACE(kind);
        engine::Node2D* armed = armed_shot(kind, "ally", {30, -30});
        add_cannon_blast(field, {0, -30});
        engine::Node2D* fresh = shot(kind, "ally", {-30, -30});
        step(4);
        // A burst clears armed, so false together with a hidden sprite tells a spent shot from one
        // that has yet to arm.
        EXPECT_FALSE(armed->get("armed").as_bool());
        EXPECT_FALSE(armed->get_node_as<engine::CanvasItem>("sprite")->is_visible());
        // By now the fresh shot is 14 frames old, twice the arming time. Had the blast burst it,
        // armed would be false.
        step(10);
        EXPECT_TRUE(fresh->get("armed").as_bool()) << "in its first tenth the blast leaves it be";
        fresh->queue_free();
        // Outlasts the longest linger, the 48 frames of the .50 shot, so that the burst one is
        // gone before the next kind is tried.
        step(60);
    }
}

// The heading is the node's own rotation. At -30 degrees, with y growing downwards, the shell
// climbs to the right: 800 units flown are about 693 across and 400 up.
TEST_F(TeamShotTest, AShellFliesAlongItsHeadingOnceArmedAndStopsWhenItBursts) {
    auto* shell = place<ArtilleryShell>(SHELL, {0, -400}, [](ArtilleryShell& s) {
        s.rotation = engine::deg_to_rad(-30.0);
        s.texture = "disc";
    });
    step(5);
    EXPECT_EQ(shell->get_global_position(), Vector2(0, -400));
    EXPECT_EQ(shell->get_node_as<engine::Sprite2D>("sprite")->texture, "disc");
    step(2);
    // Measured from the seventh step, when the shell is already armed, so the 60 steps that follow
    // are all flight: one second at 800 units a second.
    const Vector2 from = shell->get_global_position();
    step(60);
    const Vector2 flown = shell->get_global_position() - from;
    EXPECT_NEAR(flown.length(), 800.0, 1e-6);
    EXPECT_NEAR(engine::rad_to_deg(flown.angle()), -30.0, 1e-6);
    shell->explode();
    const Vector2 burst = shell->get_global_position();
    // Five steps stay within the shell's linger of 18 frames, so the pointer still holds when the
    // place is read.
    step(5);
    EXPECT_EQ(shell->get_global_position(), burst);
}

TEST_F(TeamShotTest, AFastShotBurstsWhereItFirstTouched) {
    // Turret shots fly 100 units a step: by the time the meeting is told, the shot is well past.
    StandInPerson* foe = stand_in("foe", {0, 0});
    step();
    // At 100 units a step the 7 arming frames carry the ball about 700 units, to around x = -200.
    // It is therefore armed before it meets the foe at 0; a nearer start would let it pass him
    // unarmed.
    auto* ball = place<TeamCannonBall>(TEAM_BALL, {-900, -60}, [](TeamCannonBall& b) {
        b.gravity_scale = 0.0;
        b.set_linear_velocity({6000, 0});
    });
    step(ARMING_FRAMES);
    ASSERT_TRUE(ball->armed);
    // The bound keeps a miss from looping for ever; about two steps should cover the distance
    // left. Stopping on the very step armed falls leaves the ball early in its linger, where it
    // can still be read.
    for (int i = 0; i < 20 && ball->armed; ++i)
        step();
    ASSERT_FALSE(ball->armed) << "it burst";
    // At the foe's foremost part; told a step late, it would be more than 100 units past him.
    EXPECT_LT(ball->get_global_position().x, 0.0);
    // Together with the check above this allows 40 units in front of the foe, less than half of
    // one step's flight, so the place can't be right by luck of where a step ended.
    EXPECT_GT(ball->get_global_position().x, -40.0);
    // At least one, since this ball keeps the reach of its scene and needn't cover the foe's other
    // parts.
    EXPECT_GE(foe->count_calls("damage_by_artillery"), 1);
    const double burst_x = ball->get_global_position().x;
    // Had the ball kept its speed, three steps would carry it 300 units on.
    step(3);
    EXPECT_EQ(ball->get_global_position().x, burst_x) << "and stays there";
}

TEST_F(TeamShotTest, TheTeamBallThrowsUpDustAndASoundByTheMaterialItStrikes) {
    struct Case {
        const char* group;
        const char* colour;
        const char* sound;
    };
    const Case cases[] = {
        {"material_dirt", "#9e7255", "elements/sound_bullet_hit_dirt"},
        {"material_wood", "#9e7255", "elements/sound_bullet_hit_wood"},
        {"material_metal", "#ffbf00dc", "elements/sound_bullet_hit_metal"},
        {"material_water", "#00b7ffdc", "elements/sound_bullet_hit_water"},
        {"material_rock", "#b1b1b1dc", "elements/sound_hit_rock"},
    };
    // One ball, hung still in the air, serves all the cases. dynamic_dust is called on it
    // directly, so nothing has to be flown into.
    auto* ball = dynamic_cast<TeamCannonBall*>(shot(TEAM_BALL, "ally", {0, -300}));
    // Counts the direct children of the root that came from the given scene, which is where the
    // sounds are looked for.
    auto sounds = [this](const std::string& path) {
        int n = 0;
        for (engine::Node* child : root()->get_children())
            n += child->get_scene_file_path() == path;
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        auto* struck = new engine::StaticBody2D();
        struck->add_to_group("shootable");
        struck->add_to_group(c.group);
        field->add_child(struck);
        ball->dynamic_dust(struck);
        step();
        const auto dust = of_scene("elements/dust");
        ASSERT_EQ(dust.size(), 1u);
        EXPECT_EQ(dust[0]->get("color").as_color(), engine::Color::html(c.colour));
        EXPECT_EQ(sounds(c.sound), 1);
        dust[0]->queue_free();
        struck->queue_free();
        // Gives the sound time to end and leave the root. The last check counts a single dirt
        // sound, so the one from the first row must be gone by then.
        step(60);
    }
    // Has a material but isn't in the "shootable" group, so it must yield neither dust nor sound.
    // The body struck below, with particles off, yields the sound without the dust; the two checks
    // at the end cover both strikes at once.
    auto* plain = new engine::StaticBody2D();
    plain->add_to_group("material_dirt");
    field->add_child(plain);
    ball->dynamic_dust(plain);
    g()->particles = false;
    auto* dirt = new engine::StaticBody2D();
    dirt->add_to_group("shootable");
    dirt->add_to_group("material_dirt");
    field->add_child(dirt);
    ball->dynamic_dust(dirt);
    step();
    EXPECT_EQ(count_of("elements/dust"), 0u) << "none for what bullets pass by, none with particles off";
    EXPECT_EQ(sounds("elements/sound_bullet_hit_dirt"), 1) << "the sound is heard all the same";
}

}  // namespace
}  // namespace game::testing

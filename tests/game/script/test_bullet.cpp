// Bullets: what they strike, what stops them, and that nothing is skipped at full speed.

#include <cmath>
#include <optional>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "tests/game/script/bullet_fixture.h"

namespace game::testing {
namespace {

// Stages bullets against people, walls, corpses and props, lets them fly with run_out or
// step_frames, and then reads what the doubles recorded, which dust and sounds appeared and what
// the console printed. Tests with several cases call enter_scene again for each one, so that
// targets and dust start anew. Most bullets start left of the target and fly right along x, so the
// x of a target is also its place in the order of hits.
const char* const KINDS[] = {"light", "heavy", "shell"};

TEST_F(BulletTest, EachPartOfTheOtherTeamIsHitOnceAndTheOwnTeamNever) {
    const char* const teams[] = {"ally", "foe"};
    for (const char* kind : KINDS) {
        for (const char* shooter : {"ally", "foe", "neutral", ""}) {
            for (const char* target_team : teams) {
                for (size_t i = 0; i < BODY_PARTS.size(); ++i) {
                    SCOPED_TRACE(std::string(kind) + " bullet of '" + shooter + "' at the " + BODY_PARTS[i] +
                                 " of an " + target_team);
                    // Each combination puts its target at the same x 0, so a person left over from
                    // the previous one could take the hit meant for the next.
                    scene = enter_scene();
                    PersonDouble* target = person(target_team, 0);
                    Bullet* bullet = fire(kind, shooter, {-150, part_y(i)});
                    // Only the two opposed pairs count. For "neutral" and "" this is false against
                    // both targets, so those bullets must still be flying after the 15 frames.
                    const bool other_team = (std::string(shooter) == "ally" && std::string(target_team) == "foe") ||
                                            (std::string(shooter) == "foe" && std::string(target_team) == "ally");
                    EXPECT_EQ(run_out(bullet, 15), other_team);
                    // The whole map is compared, so a hit on a neighbouring part or a second hit
                    // on the same part fails as well. For a spared target it has to stay empty.
                    std::map<std::string, int> expected;
                    if (other_team)
                        expected["hit_" + std::string(BODY_PARTS[i])] = 1;
                    EXPECT_EQ(target->calls, expected);
                }
            }
        }
    }
    // Neither "neutral" nor the empty team may print a line, in contrast to an unknown name such
    // as "enemy" in the last test.
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(BulletTest, PenetrationPassesAsManyHitPartsAsItsPowerAndStopsAtTheLast) {
    PersonDouble* first = person("foe", 0);
    PersonDouble* second = person("foe", 20);  // within the same step as the first
    PersonDouble* third = person("foe", 60);
    // Power 2 pays for the parts at x 0 and x 20, and the bullet ends at the second, so the person
    // at x 60 is out of its reach.
    EXPECT_TRUE(run_out(fire("heavy", "ally", {-100, part_y(1)}, 2)));
    EXPECT_EQ(first->calls["hit_body"], 1);
    EXPECT_EQ(second->calls["hit_body"], 1);
    EXPECT_TRUE(third->calls.empty());
}

struct MaterialCase {
    const char* group;
    bool body;          // a body of that material rather than an area
    int power;
    bool passes;        // the person behind it is hit
    const char* sound;  // the impact sound, or none
    const char* dust;
};

TEST_F(BulletTest, MaterialsStopCountOrLetPassWithTheirDustAndSound) {
    // Wood uses up one penetration: power 1 ends there, power 2 still reaches the person behind.
    // Metal, dirt and rock stop power 2 as well. Water costs nothing, since a bullet of power 1
    // passes it and still has its one hit left for the person.
    const MaterialCase cases[] = {
        {"material_wood", false, 1, false, "elements/sound_bullet_hit_wood", "#9e7255"},
        {"material_wood", false, 2, true, "elements/sound_bullet_hit_wood", "#9e7255"},
        {"material_metal", false, 2, false, "elements/sound_bullet_hit_metal", "#ffbf00dc"},
        {"material_metal", true, 2, false, "elements/sound_bullet_hit_metal", "#ffbf00dc"},
        {"material_dirt", false, 2, false, "elements/sound_bullet_hit_dirt", "#9e7255"},
        {"material_rock", true, 2, false, "elements/sound_hit_rock", "#b1b1b1dc"},
        {"material_water", false, 1, true, nullptr, "#00b7ffdc"},
        {"material_water", true, 1, true, "elements/sound_bullet_hit_water", "#00b7ffdc"},
    };
    for (const MaterialCase& c : cases) {
        SCOPED_TRACE(std::string(c.group) + (c.body ? " body" : " area") + ", power " + std::to_string(c.power));
        scene = enter_scene();
        if (c.body)
            wall<engine::StaticBody2D>(0, {"shootable", c.group});
        else
            wall<engine::Area2D>(0, {"shootable", c.group});
        PersonDouble* behind = person("foe", 15);  // close enough to be met in the same step
        // Wood and metal each have two rows with the same sound, so a row looks at the difference
        // made by its own shot and not at the total.
        const int before = c.sound ? sounds(c.sound) : 0;
        EXPECT_TRUE(run_out(fire("light", "ally", {-100, part_y(0)}, c.power)));
        EXPECT_EQ(behind->calls["hit_head"], c.passes ? 1 : 0);
        if (c.sound) {
            EXPECT_EQ(sounds(c.sound) - before, 1);
        }
        const std::vector<engine::Node*> clouds = dust();
        // This has to be an ASSERT, because clouds[0] is read right after it.
        ASSERT_EQ(clouds.size(), 1u);
        const engine::Color tint = clouds[0]->get("color");
        EXPECT_EQ(tint, engine::Color::html(c.dust));
        EXPECT_TRUE(clouds[0]->get("emitting").booleanize());
    }
    EXPECT_EQ(sounds("elements/sound_bullet_hit_water"), 1);  // the water area made none
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(BulletTest, DustRisesAtTheStrikeOnlyWithParticlesOnAndNotOnAPhone) {
    struct Case {
        bool particles, mobile, dust;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    // Dust needs both conditions, particles on and no phone. The second and third rows each break
    // just one of them, so neither can stand in for the other.
    for (const Case& c : cases) {
        scene = enter_scene();
        g->particles = c.particles;
        g->is_mobile = c.mobile;
        wall<engine::StaticBody2D>(0, {"shootable", "material_metal"});
        EXPECT_TRUE(run_out(fire("light", "ally", {-100, 0})));
        const std::vector<engine::Node*> clouds = dust();
        ASSERT_EQ(clouds.size(), c.dust ? 1u : 0u) << c.particles << c.mobile;
        if (!c.dust)
            continue;
        auto* cloud = dynamic_cast<engine::Node2D*>(clouds[0]);
        EXPECT_NEAR(cloud->get_global_position().x, -2.0, 1e-6);  // the wall's near face
        // y grows downwards here, so a rotation of minus a quarter turn points the cloud's x axis
        // straight up, although the bullet came in level.
        EXPECT_NEAR(cloud->get_global_rotation(), -engine::PI / 2, 1e-9);
    }
}

TEST_F(BulletTest, CorpsePartsTakeTheirShotAndEndTheBullet) {
    for (size_t i = 0; i < BODY_PARTS.size(); ++i) {
        SCOPED_TRACE(BODY_PARTS[i]);
        scene = enter_scene();
        PersonDouble* dead = corpse(0);
        PersonDouble* behind = person("foe", 15);
        // Power 5 would carry the bullet on through several parts, so the untouched person behind
        // shows that a corpse ends it whatever power is left.
        EXPECT_TRUE(run_out(fire("heavy", "ally", {-100, part_y(i)}, 5)));
        EXPECT_EQ(dead->calls, (std::map<std::string, int>{{"shot_" + std::string(BODY_PARTS[i]), 1}}));
        EXPECT_TRUE(behind->calls.empty());
    }
}

TEST_F(BulletTest, SmallAnimalIsShotAndTheBulletFliesOn) {
    auto* bird = shaped<CreatureDouble>(scene, {0, 0}, {8, 8}, {"shootable", "creatures"},
                                        teams::bit(teams::LAYER_SHOT_ONLY));
    PersonDouble* behind = person("foe", 15);
    // The line y 0 runs through the middle of the animal and also through the person's head area,
    // whose top edge is at y -5. That is why the hit behind it is a hit_head.
    EXPECT_TRUE(run_out(fire("shell", "ally", {-100, 0})));
    EXPECT_EQ(bird->shots, 1);
    EXPECT_EQ(behind->calls["hit_head"], 1);
}

TEST_F(BulletTest, ShootablePropTakesTheBulletsDamageOnceAndAWoodenOneEndsIt) {
    auto* barricade = shaped<PropDouble>(scene, {0, 0}, {10, 200}, {"shootable", "material_wood"});
    PersonDouble* behind = person("foe", 15);
    EXPECT_TRUE(run_out(fire("heavy", "ally", {-100, 0})));
    // Comparing the whole list with a single 40.0 checks the amount and the number of strikes
    // together.
    EXPECT_EQ(barricade->damage_taken, std::vector<double>{40.0});
    EXPECT_TRUE(behind->calls.empty());
}

TEST_F(BulletTest, TerrainBodyEndsTheBulletWhileATerrainAreaCountsAPenetration) {
    wall<engine::StaticBody2D>(0, {"terrain"});
    PersonDouble* behind_body = person("foe", 15);
    // Even with power 5 the terrain body lets nothing through, so it does not merely count as one
    // penetration.
    EXPECT_TRUE(run_out(fire("heavy", "ally", {-100, 0}, 5)));
    EXPECT_TRUE(behind_body->calls.empty());

    scene = enter_scene();
    wall<engine::Area2D>(0, {"obstacle"});
    PersonDouble* behind_area = person("foe", 15);
    PersonDouble* further = person("foe", 30);
    // Power 2 is spent on the area at x 0 and the person at x 15. If the area cost nothing, the
    // bullet would also reach the person at x 30.
    EXPECT_TRUE(run_out(fire("heavy", "ally", {-100, 0}, 2)));
    EXPECT_EQ(behind_area->calls["hit_head"], 1);
    EXPECT_TRUE(further->calls.empty());
}

TEST_F(BulletTest, AtFullSpeedThinPartsAndWallsAreNeverSkipped) {
    // Every start within one step's length, so the thin shape falls anywhere in a step.
    for (int offset = 0; offset <= 44; ++offset) {
        SCOPED_TRACE("start offset " + std::to_string(offset));
        scene = enter_scene();
        PersonDouble* target = person("foe", 0);
        // The starts run from x -300 to x -256, one pixel apart. A check made only where the
        // bullet stands at the end of a step would jump over the narrow shin for some of them.
        Bullet* at_shin = fire("light", "ally", {-300.0 + offset, part_y(4)});
        EXPECT_TRUE(run_out(at_shin));
        EXPECT_EQ(target->calls["hit_shin_left"], 1);

        scene = enter_scene();
        wall<engine::StaticBody2D>(0, {"terrain"});
        PersonDouble* behind = person("foe", 30);
        // With power 5 a bullet that slipped past the wall would go on to hit the person at x 30,
        // so a skipped wall cannot stay unnoticed.
        Bullet* at_wall = fire("light", "ally", {-300.0 + offset, 0}, 5);
        EXPECT_TRUE(run_out(at_wall));
        EXPECT_TRUE(behind->calls.empty());
    }
}

// A bullet is as thick as its shape: passing with its centre half its half-height beyond an
// edge, it grazes what is there; one and a half half-heights beyond, it passes clean.
TEST_F(BulletTest, AGrazeOfTheBulletsShapeCountsAndAClearMissDoesNot) {
    struct Kind {
        const char* name;
        double half_height;  // of its rectangle
    };
    for (const Kind kind : {Kind{"light", 1.0}, Kind{"heavy", 1.5}, Kind{"shell", 1.0}}) {
        for (const double beyond : {0.5, 1.5}) {
            SCOPED_TRACE(std::string(kind.name) + " passing " + std::to_string(beyond) + " half-heights beyond");
            const bool grazes = beyond < 1.0;
            scene = enter_scene();
            PersonDouble* target = person("foe", 0);  // its head area's top edge is at y -5
            // For "light" and 0.5 the centre flies at y -5.5 and the lower edge at -4.5, which
            // overlaps the head's top edge at -5. For 1.5 they are at -6.5 and -5.5, half a pixel
            // clear. The 90 frames must also be enough for a bullet that meets nothing to end by
            // itself.
            EXPECT_TRUE(run_out(fire(kind.name, "ally", {-100, -5.0 - beyond * kind.half_height}), 90));
            EXPECT_EQ(target->calls["hit_head"], grazes ? 1 : 0);

            scene = enter_scene();
            wall<engine::StaticBody2D>(0, {"terrain"});  // its top edge is at y -100
            PersonDouble* above = person("foe", 30);
            // The person is raised to the bullet's own height, so the head lies on its line and
            // only the wall in front can keep the bullet away. The expected result is therefore
            // the reverse of the one above.
            above->position.y = -100.0 - beyond * kind.half_height;
            EXPECT_TRUE(run_out(fire(kind.name, "ally", {-100, above->position.y}, 5), 90));
            EXPECT_EQ(above->calls["hit_head"], grazes ? 0 : 1) << "the wall's edge stops a grazing bullet";
        }
    }
}

TEST_F(BulletTest, BulletStruckInsideDoesNotStrikeTheSameThingAgain) {
    // The pond is 400 px wide around x 0, so the bullet starts inside it and overlaps it again in
    // the following steps. A single cloud means that it was struck once.
    wall<engine::Area2D>(0, {"shootable", "material_water"}, 400);
    Bullet* bullet = fire("light", "ally", {-100, 0});
    step_frames(8);  // several steps inside the pond
    EXPECT_EQ(dust().size(), 1u);
    // The bullet is read through its plain pointer, so this also relies on the water not having
    // ended it.
    EXPECT_TRUE(bullet->deals_hits);
}

TEST_F(BulletTest, ABulletOfOneSceneNeverStrikesTheNext) {
    Bullet* bullet = fire("heavy", "ally", {-400, 0});
    // The handle turns null once the bullet is freed, so it can still be asked after the scene
    // change, when the plain pointer may no longer be used.
    engine::Handle<Bullet> handle(bullet);
    // Two frames get the bullet under way while it is still well short of x 0, where the person of
    // the next scene will stand.
    step_frames(2);
    ASSERT_TRUE(handle.get());
    auto* next = new engine::Node2D();
    enter_scene(next);
    scene = next;
    PersonDouble* waiting = person("foe", 0);  // in the old bullet's way
    step_frames(20);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_TRUE(waiting->calls.empty());
}

TEST_F(BulletTest, BulletScenesFlyAtTheirDrawnSpeedAndDecay) {
    for (const char* kind : KINDS) {
        SCOPED_TRACE(kind);
        const BulletLaunch launch{"ally", std::nullopt, {}, 0.0};
        auto* bullet = dynamic_cast<Bullet*>(launch_bullet(scene, "elements/bullet_" + std::string(kind), launch));
        ASSERT_TRUE(bullet);
        EXPECT_TRUE(bullet->is_in_group("bullet"));
        EXPECT_GE(bullet->speed, Bullet::MIN_SPEED);
        EXPECT_LE(bullet->speed, Bullet::MAX_SPEED);
        step_frames(1);
        // One frame is a sixtieth of a second, so a speed of 1200 would mean 20 px from the origin
        // after this step.
        EXPECT_NEAR(bullet->get_global_position().x, bullet->speed / 60.0, 1e-6);
        // Nothing stands in the way, so an end within these three seconds can only be the bullet's
        // own decay.
        EXPECT_TRUE(run_out(bullet, 60 * 3));
    }
}

TEST_F(BulletTest, TeamAddsItsBitsToTheScenesAndAnUnknownTeamAddsNone) {
    // A bullet with the empty team shows the mask that its scene brings along. The team's bits are
    // then checked as additions to it, so the test does not depend on what the scene itself lists.
    const uint32_t scene_mask = uint32_t(fire("light", "", {0, 0})->get_collision_mask());
    Bullet* foe = fire("light", "foe", {0, 0});
    EXPECT_EQ(foe->get_collision_layer(), teams::bit(21));
    EXPECT_EQ(foe->get_collision_mask(), scene_mask | teams::bit(8) | teams::bit(13));
    // Checked before the odd bullet is fired, so that the one line counted below is known to come
    // from "enemy".
    EXPECT_TRUE(console.lines().empty());
    Bullet* odd = fire("light", "enemy", {0, 0});
    // On no layer at all, but with the scene's mask intact, so an unknown team only loses the bits
    // a team would add.
    EXPECT_EQ(odd->get_collision_layer(), 0);
    EXPECT_EQ(odd->get_collision_mask(), scene_mask);
    EXPECT_EQ(console.lines().size(), 1u);
}

}  // namespace
}  // namespace game::testing

// Bullets against the player on the training ground: each hit-part area of its figure carries
// its part to the player's root, for the other side's bullets only.

#include <cmath>
#include <map>

#include "engine/core/math.h"
#include "engine/physics/area_2d.h"
#include "game/script/bullet.h"
#include "game/script/damageable.h"
#include "tests/game/elements/test_player_fixture.h"
#include "tests/game/script/bullet_fixture.h"

namespace game::testing {
namespace {

struct PartCase {
    const char* part;
    const char* area;  // from the player root
    bool from_left;    // the side a bullet comes from to meet this part first
};

const PartCase PARTS[] = {
    {"head", "sprite/hip/body/head/head/area_head", true},
    {"body", "sprite/hip/body/body/area_body", true},
    {"leg_left", "sprite/hip/leg_left/leg_left/area_leg_left", true},
    {"leg_right", "sprite/hip/leg_right/leg_right/area_leg_right", false},
    {"shin_left", "sprite/hip/leg_left/shin_left/shin_left/area_shin_left", true},
    {"shin_right", "sprite/hip/leg_right/shin_right/shin_right/area_shin_right", false},
};

class PlayerHitTest : public PlayerTest {
protected:
    // A stand-in root in group `main_body` between each area and the player takes the area's
    // calls, once the area is known to lead to the player.
    std::map<std::string, PersonDouble*> recorders;

    void SetUp() override {
        PlayerTest::SetUp();
        start();
        land();
        for (const PartCase& c : PARTS) {
            auto* area = dynamic_cast<engine::Area2D*>(player->get_node_or_null(c.area));
            ASSERT_NE(area, nullptr) << c.area;
            ASSERT_EQ(main_body_of(area), player) << c.area;
            auto* recorder = new PersonDouble();
            recorder->add_to_group("main_body");
            area->get_parent()->add_child(recorder);
            area->reparent(recorder, false);
            recorders[c.part] = recorder;
        }
        step();
        clear_lines();
    }

    engine::Area2D* area_of(const PartCase& c) {
        return dynamic_cast<engine::Area2D*>(recorders[c.part]->get_node_or_null(engine::NodePath(
            std::string("area_") + c.part)));
    }

    /// A light bullet of `team` fired level at the area's centre from 150 px away; steps until
    /// it has flown past.
    void fire_at(const PartCase& c, const std::string& team) {
        const engine::Vector2 target = area_of(c)->get_global_position();
        BulletLaunch launch;
        launch.team = team;
        launch.position = target + engine::Vector2(c.from_left ? -150 : 150, 0);
        launch.rotation = c.from_left ? 0.0 : engine::PI;
        ASSERT_NE(launch_bullet(player, "elements/bullet_light", launch), nullptr);
        for (int i = 0; i < 12; ++i)
            step();
    }

    std::map<std::string, std::map<std::string, int>> calls() const {
        std::map<std::string, std::map<std::string, int>> out;
        for (const auto& [part, recorder] : recorders)
            if (!recorder->calls.empty())
                out[part] = recorder->calls;
        return out;
    }
};

TEST_F(PlayerHitTest, HitPartsTakeTheAllySidesLayerInTheirGroups) {
    for (const PartCase& c : PARTS) {
        engine::Area2D* area = area_of(c);
        EXPECT_TRUE(area->is_in_group("shootable")) << c.part;
        EXPECT_TRUE(area->is_in_group(std::string("part_") + c.part)) << c.part;
        EXPECT_TRUE(area->get_collision_layer_value(teams::LAYER_ALLY_PARTS)) << c.part;
        EXPECT_FALSE(area->get_collision_layer_value(teams::LAYER_FOE_PARTS)) << c.part;
    }
    auto* kick = dynamic_cast<engine::Area2D*>(player->get_node_or_null(
        "sprite/hip/leg_left/shin_left/foot_left/kick_hurtbox"));
    ASSERT_NE(kick, nullptr);
    EXPECT_TRUE(kick->get_collision_mask_value(teams::LAYER_FOE_PARTS));
    EXPECT_FALSE(kick->get_collision_mask_value(teams::LAYER_ALLY_PARTS));
    EXPECT_NE(dynamic_cast<engine::Area2D*>(player->get_node_or_null("sprite/hip/body/executable")), nullptr);
}

TEST_F(PlayerHitTest, FoeBulletHitsTheStruckPartOnceAndAnAllyBulletNothing) {
    for (const PartCase& c : PARTS) {
        SCOPED_TRACE(c.part);
        fire_at(c, "ally");
        EXPECT_TRUE(calls().empty());
        fire_at(c, "foe");
        const std::map<std::string, std::map<std::string, int>> expected = {
            {c.part, {{std::string("hit_") + c.part, 1}}}};
        EXPECT_EQ(calls(), expected);
        recorders[c.part]->calls.clear();
    }
    EXPECT_TRUE(lines().empty());
}

}  // namespace
}  // namespace game::testing

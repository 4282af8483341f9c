// The training ground played by keys and mouse: the player holsters, walks to the rack, takes
// the rifle hanging there, turns, aims at the straw target and fires, and the target counts the
// hit; then the bolo and the crate.

#include "engine/render/viewport.h"
#include "game/elements/rigid_weapon.h"
#include "game/elements/training_target.h"
#include "game/elements/weapon_crate.h"
#include "tests/game/elements/test_player_fixture.h"

namespace game::testing {
namespace {

using engine::Vector2;

class TrainingGroundTest : public PlayerTest {
protected:
    TrainingTarget* target = nullptr;

    void SetUp() override {
        PlayerTest::SetUp();
        start();
        land();
        target = dynamic_cast<TrainingTarget*>(player->get_parent()->get_node("target"));
        ASSERT_NE(target, nullptr);
    }
    engine::Node* ground_node(const char* name) { return player->get_parent()->get_node_or_null(name); }

    void tap(const std::string& action) {
        hold(action);
        let_go(action);
    }
    /// Walks with `key` held until the player's x passes `x`.
    void walk_until(const std::string& key, double x) {
        press(key);
        const bool leftwards = key == "action_left";
        for (int i = 0; i < 600; ++i) {
            step();
            const double now = player->get_global_position().x;
            if (leftwards ? now <= x : now >= x)
                break;
        }
        let_go(key);
    }
    /// Points the mouse at a world point, following the camera until it settles.
    void point_at(Vector2 world) {
        for (int i = 0; i < 30; ++i) {
            const Vector2 screen = engine::Viewport::get().world_to_screen(world);
            push(std::make_shared<engine::InputEventMouseMotion>(screen, Vector2()));
            step();
        }
    }
    Vector2 target_chest() {
        return dynamic_cast<engine::Node2D*>(target->get_node("look/sprite/hip/body/body/area_body"))->get_global_position();
    }
};

TEST_F(TrainingGroundTest, RifleFromTheRackHitsTheTarget) {
    ASSERT_NE(ground_node("rack_rifle"), nullptr);
    tap("action_1");  // holster: the pick-up key takes only with empty hands
    ASSERT_FALSE(player->holding_weapon);
    walk_until("action_left", -115);
    step(10);
    tap("action_q");
    ASSERT_NE(player->tertiary.get(), nullptr);
    EXPECT_EQ(player->weapon.get(), player->tertiary.get());
    EXPECT_EQ(player->weapon->get("weapon_name").to_string(), "rollingBlock");
    EXPECT_EQ(ground_node("rack_rifle"), nullptr);

    tap("action_right");  // face the target
    ASSERT_TRUE(player->facingRight);
    point_at(target_chest());
    hold("mouse_right");
    SignalRecorder used(player, "player_usedWeapon");
    tap("mouse_left");
    step(30);
    EXPECT_EQ(used.count(), 1u);
    EXPECT_GE(target->hit_count, 1);
    let_go("mouse_right");
}

TEST_F(TrainingGroundTest, RifleHungBackOnTheRackIsTakenAgainWithThePickUpKey) {
    tap("action_1");
    walk_until("action_left", -115);
    step(10);
    tap("action_q");
    ASSERT_NE(player->tertiary.get(), nullptr);
    player->tertiary->set("magazine_content", 1);
    ground_node("rack")->call("interacted");
    step(10);
    EXPECT_EQ(player->weapon.get(), nullptr);
    EXPECT_FALSE(player->holding_weapon);
    tap("action_q");
    ASSERT_NE(player->tertiary.get(), nullptr);
    EXPECT_EQ(player->weapon.get(), player->tertiary.get());
    EXPECT_EQ(player->tertiary->get("weapon_name").to_string(), "rollingBlock");
    EXPECT_EQ(player->tertiary->get("magazine_content").as_int(), 1);
}

TEST_F(TrainingGroundTest, BoloOnTheGroundSwingsAtTheTargetWithTheMeleeKey) {
    tap("action_1");
    walk_until("action_right", 150);
    step(10);
    tap("action_q");
    ASSERT_NE(player->tertiary.get(), nullptr);
    EXPECT_EQ(player->tertiary->get("weapon_name").to_string(), "mBolo");
    // Up to the target, and the swing.
    walk_until("action_right", target->get_global_position().x - 35);
    step(10);
    tap("action_space");
    step(30);
    EXPECT_EQ(target->hit_count, 1);
}

TEST_F(TrainingGroundTest, CrateGivesItsWeaponOnce) {
    auto* crate = dynamic_cast<WeaponCrate*>(ground_node("crate"));
    ASSERT_NE(crate, nullptr);
    crate->interacted();
    crate->interacted();
    step(60);
    int thrown = 0;
    for (engine::Node* child : player->get_parent()->get_children())
        if (auto* w = dynamic_cast<RigidWeapon*>(child); w && w->weapon_name == crate->weapon_name && w->decaying)
            ++thrown;
    EXPECT_EQ(thrown, 1);
}

}  // namespace
}  // namespace game::testing

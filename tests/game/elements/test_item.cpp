// World items and seeds: the throw, the arc and the dead stop, the picture, the arming, the pull
// and the hand-over to the player's inventory, and a seed that finds no fertile ground turning
// back into a seed item.

#include <cmath>
#include <string>

#include "engine/core/rng.h"
#include "engine/render/sprite_2d.h"
#include "game/elements/item.h"
#include "tests/game/elements/pickup_fixture.h"

namespace game::testing {
namespace {

using engine::Handle;
using engine::Node;
using engine::Vector2;

class WorldItemTest : public PickupTest {
protected:
    /// A world item of `kind` and `quantity` added to the scene at `at`, as its makers do.
    Item* drop(const std::string& kind, int quantity, Vector2 at) {
        Item* item = make<Item>("elements/item", at);
        if (item) {
            item->item_name = kind;
            item->quantity = quantity;
        }
        return item;
    }
    /// A world item lying still on the ground `dx` from the player, a few frames after it was made.
    Item* lying(const std::string& kind, int quantity, double dx) {
        Item* item = drop(kind, quantity, feet() + Vector2(dx, -1));
        lay(item, feet() + Vector2(dx, -1));
        step(3);
        return item;
    }
    int count(const std::string& kind) { return int(player->inventory.get(kind, engine::Variant(0)).as_int()); }
    /// Fills the inventory with `kinds` kinds of one each.
    void hold_kinds(int kinds) {
        for (int i = 0; i < kinds; ++i)
            player->inventory.set("kind" + std::to_string(i), 1);
    }
};

TEST_F(WorldItemTest, AnItemIsThrownUpAsItEntersTheSceneInWholeUnitsASecond) {
    for (int i = 0; i < 40; ++i) {
        Item* item = drop("bandage", 1, feet() + Vector2(600, -300));
        EXPECT_EQ(item->velocity.x, std::round(item->velocity.x));
        EXPECT_EQ(item->velocity.y, std::round(item->velocity.y));
        EXPECT_GE(item->velocity.x, -Item::THROW_SIDEWAYS);
        EXPECT_LE(item->velocity.x, Item::THROW_SIDEWAYS);
        EXPECT_GE(item->velocity.y, -Item::THROW_UP_MAX);
        EXPECT_LE(item->velocity.y, -Item::THROW_UP_MIN);
        item->queue_free();
    }
}

TEST_F(WorldItemTest, AnItemFliesInAnArcKeepingItsSidewaysSpeedAndStopsDeadWhereItLands) {
    Item* item = drop("bandage", 1, feet() + Vector2(200, -300));
    item->velocity = Vector2(120, -300);
    double last_x = item->get_global_position().x;
    int airborne = 0;
    for (int i = 0; i < 120 && !item->is_on_floor(); ++i) {
        step();
        if (item->is_on_floor())
            break;
        ++airborne;
        EXPECT_DOUBLE_EQ(item->velocity.x, 120.0);
        EXPECT_NEAR(item->get_global_position().x - last_x, 2.0, 1e-9) << "120 px/s is 2 px a frame";
        last_x = item->get_global_position().x;
    }
    ASSERT_TRUE(item->is_on_floor());
    EXPECT_GT(airborne, 40) << "up and down again";
    const Vector2 landed = item->get_global_position();
    EXPECT_NEAR(landed.y, 0.0, 1.0);
    step(30);
    EXPECT_EQ(item->velocity, Vector2());
    EXPECT_EQ(item->get_global_position(), landed) << "no bounce, no slide";
}

TEST_F(WorldItemTest, ThePictureIsTheFirstPrefixThatHasOneScaledForSmallArt) {
    struct Case {
        std::string kind;
        engine::Array prefixes;
        std::string texture;
        double scale;
    };
    const Case cases[] = {
        {"ammo_light", Item::default_sprite_prefixes(), "sprites/item_art_ammo_light", 0.4},
        {"seed_tomato", Item::default_sprite_prefixes(), "sprites/item_art_seed_tomato", 3.0},
        {"ammo_heavy", Item::default_sprite_prefixes(), "sprites/item_art_ammo_heavy", 1.5},
        {"tomato", engine::Array{"food_", "item_art_"}, "sprites/food_tomato", 6.0},
        {"unsafe/../kind", Item::default_sprite_prefixes(), "sprites/item_art_item", 0.4},
    };
    for (const Case& c : cases) {
        Item* item = drop("", 1, feet() + Vector2(600, -300));
        item->item_name = c.kind;  // set after adding, in the same frame, as makers may
        item->sprite_prefixes = c.prefixes;
        step();
        auto* sprite = item->get_node_as<engine::Sprite2D>("sprite");
        EXPECT_EQ(sprite->texture, c.texture) << c.kind;
        EXPECT_EQ(sprite->scale, Vector2(c.scale, c.scale)) << c.kind;
    }
    EXPECT_TRUE(printed("No sprite found for item_name 'unsafe/../kind' in prefixes [\"item_art_\", \"food_\"]"));
}

TEST_F(WorldItemTest, OnceArmedItBobsFiveUnitsAboutItsRestHeight) {
    Item* item = lying("bandage", 1, 400);
    auto* sprite = item->get_node_as<engine::Node2D>("sprite");
    const double rest = sprite->position.y;
    step_seconds(0.9);
    EXPECT_FALSE(item->pickable);
    EXPECT_EQ(sprite->position.y, rest) << "still before it arms";
    step_seconds(0.2);
    EXPECT_TRUE(item->pickable);
    double low = rest, high = rest;
    for (int i = 0; i < 300; ++i) {
        step();
        low = std::min(low, sprite->position.y);
        high = std::max(high, sprite->position.y);
    }
    EXPECT_NEAR(low, rest - PickupMotion::BOB_HEIGHT, 0.05);
    EXPECT_NEAR(high, rest + PickupMotion::BOB_HEIGHT, 0.05);
}

// How a player standing at the start comes to an item lying `lies_at` from him.
struct HandOverCase {
    const char* name;
    double lies_at;        // px from the player; 0: made at his feet, thrown as usual
    double walks_at;       // s: when the player steps to `walks_to`; negative: he stands
    double walks_to;       // px from the start
    double not_taken_by;   // s: still lying (and unmoved, when lying) at this time
    double taken_by;       // s; negative: never within 4 s
};

class HandOverTest : public WorldItemTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOverTest, TheItemGoesIntoTheInventoryOnceAndOnlyWhenItShould) {
    const HandOverCase& c = GetParam();
    const Vector2 start = feet();
    Item* made = c.lies_at == 0 ? drop("ammo_shell", 12, start) : lying("ammo_shell", 12, c.lies_at);
    const Vector2 lay_at = made->get_global_position();
    Handle<Node> item(made);
    double t = 0.0;
    const auto run_to = [&](double until) {
        for (; t < until - 1e-9; t += 1.0 / 60) {
            if (c.walks_at >= 0 && std::abs(t - c.walks_at) < 1e-9)
                player->set_global_position(start + Vector2(c.walks_to, 0));
            step();
        }
    };
    if (c.not_taken_by > 0) {
        run_to(c.not_taken_by);
        ASSERT_TRUE(item.is_valid());
        EXPECT_EQ(count("ammo_shell"), 0);
        EXPECT_EQ(made->get_global_position(), lay_at) << "not drawn in yet";
    }
    run_to(c.taken_by > 0 ? c.taken_by : 4.0);
    EXPECT_EQ(item.is_valid(), c.taken_by < 0);
    EXPECT_EQ(count("ammo_shell"), c.taken_by > 0 ? 12 : 0) << "taken once, whole";
    run_to(4.0);
    EXPECT_EQ(count("ammo_shell"), c.taken_by > 0 ? 12 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    WorldItem, HandOverTest,
    ::testing::Values(
        // Touched before it is armed: taken at once.
        HandOverCase{"TouchedUnarmed", 0, -1, 0, 0, 2.0 / 60},
        // Within the pull before it arms: it waits for the arming, then glides to him.
        HandOverCase{"InThePullBeforeArming", 90, -1, 0, 0.9, 1.0 + PickupMotion::GLIDE_TIME + 0.1},
        // Out of the pull until after it armed: drawn in as he comes near.
        HandOverCase{"ComesNearAfterArming", 300, 1.5, 200, 1.45, 1.5 + PickupMotion::GLIDE_TIME + 0.1},
        // Never near: it lies.
        HandOverCase{"NeverNear", 300, -1, 0, 3.0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldItemTest, WithThirtyThreeKindsOnlyAKindAlreadyHeldIsTakenOrDrawnIn) {
    hold_kinds(32);
    player->inventory.set("bandage", 1);
    Item* far_fresh = lying("rally_flag", 1, 90);
    Handle<Node> far_held(lying("bandage", 4, -90));
    const Vector2 far_fresh_at = far_fresh->get_global_position();
    Handle<Node> fresh(drop("torch", 1, feet()));
    Handle<Node> held(drop("bandage", 2, feet()));
    step(2);
    EXPECT_TRUE(fresh.is_valid()) << "a new kind waits on the ground";
    EXPECT_FALSE(held.is_valid());
    EXPECT_EQ(count("bandage"), 3);
    step_seconds(2.0);
    EXPECT_FALSE(far_held.is_valid()) << "drawn in and taken";
    EXPECT_EQ(count("bandage"), 7);
    EXPECT_EQ(far_fresh->get_global_position(), far_fresh_at) << "a kind with no room is not drawn in";
    EXPECT_FALSE(player->inventory.has("torch"));
    EXPECT_EQ(player->get_inventory_vacant(), 0);
}

TEST_F(WorldItemTest, AKindSlotFreedWhileThePlayerStandsOnANewKindTakesIt) {
    hold_kinds(33);
    Handle<Node> torch(lying("torch", 1, 0));
    step_seconds(1.5);
    ASSERT_TRUE(torch.is_valid());
    player->quantitize_item("kind7", "subtract", 1);  // the last of a kind used up
    step();
    EXPECT_FALSE(torch.is_valid());
    EXPECT_EQ(count("torch"), 1);
}

TEST_F(WorldItemTest, AnUnusedPlantingSeedTurnsBackIntoASeedItemWithAToast) {
    player->inventory.set("seed_tomato", 2);
    player->unequip();
    player->spawn_item("seed_tomato", true);
    player->holding_item = true;
    step(2);
    Node* seed = player->get_node("sprite/hip/body/hand")->get_child(0);
    ASSERT_TRUE(seed->get("valid").booleanize()) << "held a frame, it may plant";
    player->use_item();
    EXPECT_EQ(seed->get_parent(), player->get_parent()) << "out of the hand into the scene";
    EXPECT_EQ(player->inventory.get("seed_tomato").as_int(), 1);
    step(60);
    EXPECT_GT(dynamic_cast<engine::Node2D*>(seed)->get_global_position().y, -40) << "it falls";

    Handle<Node> kept(seed);
    step_seconds(5.0);
    EXPECT_FALSE(kept.is_valid());
    bool toast = false;
    for (Node* n : root()->get_children())
        toast = toast || (n->is_class("ui/message") && n->get_node("text")->get("text").as_string() == "Plant on fertile soil only.");
    EXPECT_TRUE(toast);
    step(2);
    EXPECT_EQ(player->inventory.get("seed_tomato").as_int(), 2) << "the seed item at the feet went back in";
}

TEST_F(WorldItemTest, ASeedDroppedUnusedNeitherPlantsNorDecays) {
    auto* seed = dynamic_cast<engine::Node2D*>(engine::instantiate_scene("elements/hold_seed_tomato"));
    player->get_parent()->add_child(seed);
    seed->set_global_position(feet() + Vector2(-200, -30));
    step_seconds(7.0);
    EXPECT_FALSE(seed->is_queued_for_deletion());
    EXPECT_FALSE(seed->get("valid").booleanize());
}

}  // namespace
}  // namespace game::testing

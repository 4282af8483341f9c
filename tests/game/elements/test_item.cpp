// World items and seeds: the hand-over to the player's inventory, the fall, and a seed that
// finds no fertile ground turning back into a seed item.

#include <string>

#include "engine/scene/packed_scene.h"
#include "game/elements/item.h"
#include "tests/game/elements/test_player_fixture.h"

namespace game::testing {
namespace {

using engine::Node;
using engine::Vector2;

class WorldItemTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        start();
        land();
        player->inventory.clear();  // the training ground's cartridges play no part here
    }
    /// A world item of `kind` and `quantity` added to the scene at `at`, as its makers do.
    Item* drop(const std::string& kind, int quantity, Vector2 at) {
        auto* item = dynamic_cast<Item*>(engine::instantiate_scene("elements/item"));
        EXPECT_NE(item, nullptr);
        player->get_parent()->add_child(item);
        item->item_name = kind;
        item->quantity = quantity;
        item->set_global_position(at);
        return item;
    }
    Vector2 feet() { return player->get_global_position(); }
};

TEST_F(WorldItemTest, AnItemAtThePlayersFeetGoesIntoTheInventoryAtOnce) {
    engine::Handle<Node> item(drop("ammo_light", 20, feet()));
    step(2);
    EXPECT_EQ(player->inventory.get("ammo_light", engine::Variant(0)).as_int(), 20);
    EXPECT_FALSE(item.is_valid());
    engine::Handle<Node> more(drop("ammo_light", 5, feet()));
    step(2);
    EXPECT_EQ(player->inventory.get("ammo_light").as_int(), 25);
}

TEST_F(WorldItemTest, WithThirtyThreeKindsOnlyAKindAlreadyHeldIsTaken) {
    for (int i = 0; i < 32; ++i)
        player->inventory.set("kind" + std::to_string(i), 1);
    player->inventory.set("bandage", 1);
    engine::Handle<Node> fresh(drop("torch", 1, feet()));
    engine::Handle<Node> held(drop("bandage", 2, feet()));
    step(2);
    EXPECT_TRUE(fresh.is_valid()) << "a new kind waits on the ground";
    EXPECT_FALSE(held.is_valid());
    EXPECT_EQ(player->inventory.get("bandage").as_int(), 3);
    EXPECT_FALSE(player->inventory.has("torch"));
}

TEST_F(WorldItemTest, AnItemFallsAndStopsDeadOnTheGround) {
    Item* item = drop("bandage", 1, feet() + Vector2(300, -200));
    step(90);
    EXPECT_TRUE(item->is_on_floor());
    EXPECT_NEAR(item->get_global_position().y, 0.0, 1.0);
    EXPECT_EQ(item->velocity, Vector2());
    EXPECT_NEAR(item->get_global_position().x, feet().x + 300, 1e-6);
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

    engine::Handle<Node> kept(seed);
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

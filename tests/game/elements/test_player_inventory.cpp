// The player's inventory record, its hand and held items, the reach list and the pick-up.

#include <string>

#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/packed_scene.h"
#include "tests/game/elements/test_player_fixture.h"

namespace game::testing {
namespace {

using engine::Dictionary;
using engine::Node;
using engine::Variant;

// Each test begins with the player landed and its record empty, so the counts it checks come from
// its own steps.
class InventoryTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        start();
        land();
        player->inventory.clear();  // the training ground's cartridges play no part here
    }

    // A reference to the player's live record: tests write through it directly and so pass by the
    // vacancy limit and the removal rules of the player's methods.
    Dictionary& record() { return player->inventory; }
    /// Fills the record with `n` kinds "kind0".. of one each.
    void fill(int n) {
        for (int i = 0; i < n; ++i)
            record().set("kind" + std::to_string(i), 1);
    }
    Node* hand() { return player->get_node("sprite/hip/body/hand"); }
    /// The live held item, or none.
    Node* in_hand() {
        // A node queued for deletion remains a child until it is really freed, so it has to be
        // skipped for the hand to count as empty right after an item is put away.
        for (Node* child : hand()->get_children())
            if (!child->is_queued_for_deletion())
                return child;
        return nullptr;
    }
    /// A held item of `kind` lying in the world at the player's feet, entered in its reach.
    Node* lying(const std::string& kind, double dx = 0.0) {
        auto* item = dynamic_cast<engine::Node2D*>(engine::instantiate_scene("elements/hold_" + kind));
        EXPECT_NE(item, nullptr);
        player->get_parent()->add_child(item);
        item->set_global_position(player->get_global_position() + engine::Vector2(dx, -30));
        // The steps let the physics notice the overlap, so that the item is in pickable_nodes when
        // the caller goes on.
        step(2);
        return item;
    }
    /// Things of the current scene made from `scene`.
    int count_in_scene(const std::string& scene) {
        // Looks at the direct children of the player's parent, so an item in the hand, which hangs
        // deeper under the player, is not counted.
        int n = 0;
        for (Node* child : player->get_parent()->get_children())
            if (child->get_scene_file_path() == scene && !child->is_queued_for_deletion())
                ++n;
        return n;
    }
    void take_from_ground() {
        hold("action_q");
        let_go("action_q");
    }
};

// ---------------------------------------------------------------- the record

TEST_F(InventoryTest, ObtainAddsANewKindOnlyWhileFewerThanThirtyThreeAreHeld) {
    // Thirty-three kinds leave no vacancy, so a new kind is refused, while one already held still
    // grows: kind3 goes from 1 to 6. Erasing kind0 leaves 32 and lets a new kind in again.
    fill(33);
    EXPECT_EQ(player->get_inventory_vacant(), 0);
    player->call("obtain_item", "x", 5);
    EXPECT_FALSE(record().has("x"));
    player->call("obtain_item", "kind3", 5);
    EXPECT_EQ(record().get("kind3").as_int(), 6);

    record().erase("kind0");
    player->call("obtain_item", "bandage");  // no quantity: the kind enters with none
    EXPECT_EQ(record().get("bandage").as_int(), 0);
    player->update_inventory("");
    EXPECT_TRUE(record().has("bandage")) << "it stays until an update names it";
    player->update_inventory("bandage");
    EXPECT_FALSE(record().has("bandage"));
}

// Each row starts from a cleared record, and -1 stands for an absent kind both before and after. A
// result below zero removes the kind: 1 less 5 gives -4, so the torch goes.
TEST_F(InventoryTest, QuantitizeModesAndTheirEdges) {
    struct Case {
        const char* name;
        int start;  // -1: absent
        const char* operation;
        int amount;
        int expected;  // -1: absent afterwards
        bool error;
    };
    const Case cases[] = {
        {"AddToAbsent", -1, "add", 3, 3, false},
        {"AddToPresent", 2, "add", 3, 5, false},
        {"Subtract", 5, "subtract", 2, 3, false},
        {"SubtractPastZeroRemoves", 1, "subtract", 5, -1, false},
        {"SubtractFromAbsentLeavesItAbsent", -1, "subtract", 1, -1, false},
        {"Set", 5, "set", 2, 2, false},
        {"SetBelowZeroRemoves", 5, "set", -4, -1, false},
        {"UnknownKeepsTheCount", 5, "multiply", 2, 5, true},
        {"UnknownOnAbsentLeavesItAbsent", -1, "multiply", 2, -1, true},
    };
    for (const Case& c : cases) {
        record().clear();
        if (c.start >= 0)
            record().set("torch", c.start);
        // Both rows with an unknown operation print the same line, so an old one left in the list
        // would satisfy the later check.
        clear_lines();
        player->call("quantitize_item", "torch", c.operation, c.amount);
        if (c.expected < 0)
            EXPECT_FALSE(record().has("torch")) << c.name;
        else
            EXPECT_EQ(record().get("torch", Variant(-99)).as_int(), c.expected) << c.name;
        // Compares both ways: the error must appear for an unknown operation and must not for a
        // known one.
        EXPECT_EQ(printed(std::string("ERROR: Unknown operation: ") + c.operation), c.error) << c.name;
    }
    // "add" takes no vacancy test.
    record().clear();
    fill(33);
    player->call("quantitize_item", "torch", "add", 1);
    EXPECT_EQ(record().get("torch").as_int(), 1);
    EXPECT_EQ(record().size(), 34u);
}

// The zero is written straight into the record and no reload is run; what is tested is that the
// update removes the named empty kind and leaves the others.
TEST_F(InventoryTest, AReloadThatEmptiesAKindRemovesItOnTheUpdateThatNamesIt) {
    record().set("ammo_light", 0);
    record().set("bandage", 2);
    player->call("update_inventory", "ammo_light");
    EXPECT_FALSE(record().has("ammo_light"));
    EXPECT_TRUE(record().has("bandage"));
}

// ---------------------------------------------------------------- the hand

TEST_F(InventoryTest, AThingTakenFromTheGroundIsHeldFrozenAndPutAwayIntoTheInventory) {
    Node* ground = lying("torch");
    // The handle can be asked whether the node still lives after it is freed, which the bare
    // pointer cannot.
    engine::Handle<Node> was(ground);
    ASSERT_TRUE(player->pickable_nodes.has(ground));
    player->unequip();
    take_from_ground();
    // The node from the ground is not moved into the hand: it is freed, and a different instance
    // is held.
    EXPECT_FALSE(was.is_valid());
    Node* held = in_hand();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->get("item_name").as_string(), "torch");
    EXPECT_TRUE(held->get("held").booleanize());
    EXPECT_TRUE(dynamic_cast<engine::RigidBody2D*>(held)->is_frozen());
    EXPECT_TRUE(player->holding_item);
    EXPECT_EQ(player->item_held, "torch");
    EXPECT_FALSE(record().has("torch")) << "not in the inventory while in the hand";

    hold("action_1");  // drawing a weapon puts the torch away
    EXPECT_EQ(in_hand(), nullptr);
    EXPECT_FALSE(player->holding_item);
    EXPECT_EQ(record().get("torch").as_int(), 1);
    EXPECT_EQ(player->equipped, "primary");
}

// With 33 kinds held a torch has no place in the record, so clearing the hand must put it back
// into the world.
TEST_F(InventoryTest, AThingFromTheGroundPutAwayWithoutRoomIsDroppedNeverLost) {
    fill(33);
    lying("torch");
    // Counted while the torch still lies there. Taking it lowers the count by one and the drop
    // restores it, hence the equal figures below.
    const int torches = count_in_scene("elements/hold_torch");
    player->unequip();
    take_from_ground();
    ASSERT_NE(in_hand(), nullptr);
    player->clear_hand();
    EXPECT_EQ(in_hand(), nullptr);
    EXPECT_FALSE(record().has("torch"));
    EXPECT_EQ(count_in_scene("elements/hold_torch"), torches) << "back on the ground";
    step(2);
    EXPECT_EQ(player->pickable_nodes.size(), 1u) << "and within reach again";
}

// Where the item came from decides the cost of using it. The torch off the ground leaves the count
// at 2; the one spawned with true takes it down to 1.
TEST_F(InventoryTest, UsingTakesOneFromTheInventoryOnlyWhenTheItemCameFromIt) {
    record().set("torch", 2);
    lying("torch");
    player->unequip();
    take_from_ground();
    player->use_item();
    EXPECT_EQ(record().get("torch").as_int(), 2) << "the torch from the ground was not the inventory's";
    EXPECT_EQ(count_in_scene("elements/rigid_torch"), 1);
    EXPECT_EQ(in_hand(), nullptr);

    player->spawn_item("torch", true);  // as a mission hands over a torch of the inventory
    // Set by hand, as the item was spawned directly and not picked up with the key.
    player->holding_item = true;
    player->use_item();
    EXPECT_EQ(record().get("torch").as_int(), 1);
    EXPECT_EQ(count_in_scene("elements/rigid_torch"), 2);
}

// Using an item that has no use must neither empty the hand nor charge the record.
TEST_F(InventoryTest, AnItemWithoutAUseStaysInTheHand) {
    record().set("cannonBall", 1);
    player->spawn_item("cannonBall", true);
    player->holding_item = true;
    player->use_item();
    ASSERT_NE(in_hand(), nullptr);
    EXPECT_EQ(record().get("cannonBall").as_int(), 1);
}

TEST_F(InventoryTest, DroppingDropsTheKindInTheHandNotTheLastOneFromTheGround) {
    lying("torch");
    player->unequip();
    take_from_ground();
    player->clear_hand();
    // The name of the last thing taken from the ground outlives the emptied hand. A drop that went
    // by item_held would therefore put down a torch in place of the bandage.
    ASSERT_EQ(player->item_held, "torch");
    const int torches = count_in_scene("elements/hold_torch");
    record().set("bandage", 2);
    player->spawn_item("bandage", true);
    player->holding_item = true;
    player->dropItem();
    EXPECT_EQ(count_in_scene("elements/hold_bandage"), 1);
    EXPECT_EQ(count_in_scene("elements/hold_torch"), torches);
    EXPECT_EQ(record().get("bandage").as_int(), 1) << "the dropped bandage left the inventory";
}

// The bandage is spawned without being in the record. Absorbing it empties the hand and creates
// the entry, but adds nothing, so the count is 0.
TEST_F(InventoryTest, AbsorbEntersTheKindWithoutChangingItsCount) {
    player->spawn_item("bandage", true);
    player->absorb();
    EXPECT_EQ(record().get("bandage").as_int(), 0);
    EXPECT_EQ(in_hand(), nullptr);
}

TEST_F(InventoryTest, AKindWithoutAHeldSceneLeavesTheHandEmpty) {
    EXPECT_EQ(player->spawn_item("ammo_light", true), nullptr);
    EXPECT_EQ(player->get_item_scene("ammo_light"), "");
    // A name that climbs out of the folder must give no scene path either.
    EXPECT_EQ(player->get_item_scene("../escape"), "");
    EXPECT_EQ(in_hand(), nullptr);
}

// ---------------------------------------------------------------- reach

TEST_F(InventoryTest, OnlyTheFirstThingInReachIsOutlinedAndTakenAndTheNextFollows) {
    // Both lie 20 from the player, one on each side, so distance cannot decide. The torch enters
    // reach first, since lying() steps before the second item is made.
    Node* first = lying("torch", -20);
    Node* second = lying("cannonBall", 20);
    const auto outlined = [](Node* n) { return n->get_node_as<engine::Sprite2D>("sprite")->material == "outline"; };
    ASSERT_EQ(player->pickable_nodes.size(), 2u);
    EXPECT_TRUE(outlined(first));
    EXPECT_FALSE(outlined(second));

    // Moving the first thing away must both clear its outline and hand the outline to the next,
    // and the pick-up must follow the same order.
    dynamic_cast<engine::Node2D*>(first)->set_global_position(engine::Vector2(-600, -200));  // out of reach
    step(2);
    ASSERT_EQ(player->pickable_nodes.size(), 1u);
    EXPECT_FALSE(outlined(first));
    EXPECT_TRUE(outlined(second));
    player->unequip();
    take_from_ground();
    EXPECT_EQ(in_hand()->get("item_name").as_string(), "cannonBall");
}

}  // namespace
}  // namespace game::testing

// The inventory panel and the hotbar on the player's HUD: the webbing's locks, the slots taken
// from the player's record, dragging between slots, the hotbar keys and the back button.

#include <string>
#include <vector>

#include "engine/scene/scene_tree.h"
#include "game/ui/hotbar_slot.h"
#include "game/ui/inventory.h"
#include "game/ui/inventory_slot.h"
#include "tests/game/ui/hud_fixture.h"

namespace game::testing {
namespace {

using engine::Node;

// Drives the panel through the player's record and reads the result back as short strings, so a
// test can compare all five inventory slots and all five hotbar slots in one line each.
class InventoryPanelTest : public HudTest {
protected:
    Inventory* panel = nullptr;

    /// The training ground with the player's webbing `digit`, settled.
    void start_with_webbing(const std::string& digit) {
        start_hud(false, [&](Player& p) {
            p.selection_type = "manual";
            // An empty digit means no webbing at all, which is not the same as "0", a webbing
            // without pouches.
            p.equipped_webbing = digit.empty() ? "" : digit + "_pouches";
        });
        panel = dynamic_cast<Inventory*>(node("canvas/inventory"));
        ASSERT_NE(panel, nullptr);
        settle();
        // The starting cartridges go after everything has settled, so the slots later hold just
        // what the test itself obtains.
        empty_inventory();
    }
    /// Takes away the training ground's cartridges, as a mission's start kit may.
    void empty_inventory() {
        player->inventory.clear();
        // The record was emptied directly, behind the player's own methods, so the update has to
        // be asked for by hand.
        player->update_inventory("");
    }
    // Needs a digit: unlike `start_with_webbing`, it has no case for the empty string, which would
    // become "_pouches".
    void change_webbing(const std::string& digit) {
        player->equipped_webbing = digit + "_pouches";
        step(2);  // read at the end of one frame, applied at the end of the next
    }
    // Slots count from 1, as the node names do. The cast gives null if the node is of another
    // type.
    InventorySlot* slot(int i) { return dynamic_cast<InventorySlot*>(node("canvas/inventory/slots/inventory_slot" + std::to_string(i))); }
    HotbarSlot* hotbar(int i) { return dynamic_cast<HotbarSlot*>(node("canvas/hotbar_" + std::to_string(i))); }
    // The count follows the position in the list, so two items give 1 and 2. As the counts differ,
    // a swap that moves a name without its count shows up in the strings.
    void obtain(const std::vector<std::string>& kinds) {
        for (size_t i = 0; i < kinds.size(); ++i)
            player->obtain_item(kinds[i], int(i) + 1);
    }
    /// The five slots as "name:count" ("-" for an empty one, "#" for a locked one).
    std::string slots_shown() {
        std::string out;
        for (int i = 1; i <= 5; ++i) {
            InventorySlot* s = slot(i);
            // The lock is looked at first, so a locked slot reads "#" whatever it may hold.
            out += !s->unlocked ? "#" : s->has_item() ? s->item_name + ":" + std::to_string(s->count) : "-";
            out += i < 5 ? " " : "";
        }
        return out;
    }
    /// The five hotbar slots as "name:count" ("-" for an empty one, "hidden" when not shown).
    std::string hotbar_shown() {
        std::string out;
        for (int i = 1; i <= 5; ++i) {
            HotbarSlot* h = hotbar(i);
            // As with the lock above, a hidden slot reads "hidden" even if an item is still set on
            // it.
            out += !h->is_visible() ? "hidden" : h->has_item() ? h->item_name + ":" + std::to_string(h->count) : "-";
            out += i < 5 ? " " : "";
        }
        return out;
    }
    /// Drags slot `from` onto slot `to` as the interface does: start, ask, drop.
    bool drag(int from, int to) {
        const engine::Variant payload = slot(from)->_get_drag_data(engine::Vector2());
        if (payload.is_nil() || !slot(to)->_can_drop_data(engine::Vector2(), payload))
            return false;
        slot(to)->_drop_data(engine::Vector2(), payload);
        return true;
    }
};

// One line of the table: what the player wears, what he obtains, which slots are dragged onto
// which, and the two strings expected at the end.
struct PanelCase {
    const char* name;
    const char* webbing;
    std::vector<std::string> kinds;  // obtained in this order, 1, 2, 3... of each
    std::vector<std::pair<int, int>> drags;
    const char* slots;
    const char* hotbar;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the same namespace as
// `PanelCase`. It makes a failure show the case's name.
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

// The fixture already descends from a GoogleTest fixture, so the parameter comes in through the
// interface class; `TestWithParam` would bring in a second `Test` base.
class PanelCases : public InventoryPanelTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelCases, WebbingContentsAndDragsGiveTheSlotsAndTheHotbar) {
    const PanelCase& c = GetParam();
    start_with_webbing(c.webbing);
    obtain(c.kinds);
    for (auto [from, to] : c.drags)
        drag(from, to);
    EXPECT_EQ(slots_shown(), c.slots);
    EXPECT_EQ(hotbar_shown(), c.hotbar);
}

// The names become parts of test names, which allow no spaces. "DragTwice" starts as light:1
// heavy:2 torch:3. Dragging 1 onto 2 gives heavy:2 light:1 torch:3, and 3 onto 1 then gives
// torch:3 light:1 heavy:2. In the last case all four drags are refused or change nothing: from an
// empty slot, from a locked one, onto a locked one and onto itself.
INSTANTIATE_TEST_SUITE_P(
    Inventory, PanelCases,
    ::testing::Values(
        PanelCase{"ThreePouchesFiveKinds", "3", {"ammo_light", "ammo_heavy", "ammo_shell", "bandage", "torch"}, {},
                  "ammo_light:1 ammo_heavy:2 ammo_shell:3 # #", "ammo_light:1 ammo_heavy:2 ammo_shell:3 hidden hidden"},
        PanelCase{"NoPouch", "0", {"ammo_light"}, {}, "# # # # #", "hidden hidden hidden hidden hidden"},
        PanelCase{"NoWebbing", "", {"ammo_light"}, {}, "# # # # #", "hidden hidden hidden hidden hidden"},
        PanelCase{"DragSwapsWithCounts", "3", {"ammo_light", "ammo_heavy", "ammo_shell"}, {{3, 1}},
                  "ammo_shell:3 ammo_heavy:2 ammo_light:1 # #", "ammo_shell:3 ammo_heavy:2 ammo_light:1 hidden hidden"},
        PanelCase{"DragIntoAGapLeavesIt", "5", {"ammo_light", "ammo_heavy", "ammo_shell"}, {{1, 5}},
                  "- ammo_heavy:2 ammo_shell:3 - ammo_light:1", "- ammo_heavy:2 ammo_shell:3 - ammo_light:1"},
        PanelCase{"DragTwice", "4", {"ammo_light", "ammo_heavy", "torch"}, {{1, 2}, {3, 1}},
                  "torch:3 ammo_light:1 ammo_heavy:2 - #", "torch:3 ammo_light:1 ammo_heavy:2 - hidden"},
        PanelCase{"FromLockedOrEmptyOntoLockedOrItselfNothing", "2", {"ammo_light"}, {{2, 1}, {3, 1}, {1, 3}, {1, 1}},
                  "ammo_light:1 - # # #", "ammo_light:1 - hidden hidden hidden"}),
    [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

TEST_F(InventoryPanelTest, LaterChangesCloseGapsKeepTheDraggedOrderAndFillFreedSlots) {
    start_with_webbing("3");
    obtain({"ammo_light", "ammo_heavy", "ammo_shell"});
    ASSERT_TRUE(drag(3, 1));
    change_webbing("4");
    player->obtain_item("bandage", 7);
    // The dragged order outlives the change of webbing, and the new kind takes the fourth slot
    // that the change unlocked.
    EXPECT_EQ(slots_shown(), "ammo_shell:3 ammo_heavy:2 ammo_light:1 bandage:7 #");

    player->quantitize_item("ammo_heavy", "subtract", 2);  // runs out: the kinds after it move up
    EXPECT_EQ(slots_shown(), "ammo_shell:3 ammo_light:1 bandage:7 - #");

    change_webbing("5");
    player->obtain_item("torch", 1);
    // The torch goes into the slot freed by the heavy cartridges, the first empty one, and not
    // into the fifth that was just unlocked.
    EXPECT_EQ(slots_shown(), "ammo_shell:3 ammo_light:1 bandage:7 torch:1 -");
    // The record lists the kinds as they were obtained, with the light cartridges still ahead of
    // the shells although the panel shows them the other way round.
    EXPECT_EQ(player->inventory.keys(), (engine::Array{"ammo_light", "ammo_shell", "bandage", "torch"}))
        << "the record is never reordered";
}

TEST_F(InventoryPanelTest, TheHotbarTakesCountsFromTheSlotsNeverFromTheirLabels) {
    start_with_webbing("2");
    obtain({"ammo_light"});
    // The label is spoiled on purpose. If the hotbar read its count from this text it could not
    // arrive at 1, and the sync must write a proper "1" into its own label.
    slot(1)->get_node("quantity")->set("text", "garbage");
    panel->sync_hotbar_from_slots();
    EXPECT_EQ(hotbar(1)->count, 1);
    EXPECT_EQ(hotbar(1)->get_node("quantity")->get("text").as_string(), "1");
}

TEST_F(InventoryPanelTest, AMissingIconLeavesTheSlotEmptyAndTheHotbarKeepingTheName) {
    start_with_webbing("2");
    player->obtain_item("kalamansi", 3);
    EXPECT_TRUE(printed("ERROR: Item icon not found: elements/item_icon_kalamansi"));
    EXPECT_FALSE(slot(1)->has_item());
    // The hotbar takes over what the slot holds, and the slot stayed empty for want of an icon, so
    // no name reaches it this way.
    EXPECT_EQ(hotbar(1)->item_name, "");
    // Given the name directly, the hotbar slot keeps it even though the icon is missing. Its
    // message carries the prefix "hotbar:", which tells it from the one printed by the inventory
    // slot.
    hotbar(1)->set_item_with_quantity("kalamansi", 3);
    EXPECT_TRUE(printed("ERROR: hotbar: Item icon not found: elements/item_icon_kalamansi"));
    EXPECT_EQ(hotbar(1)->item_name, "kalamansi");
}

// ---------------------------------------------------------------- the hotbar keys

TEST_F(InventoryPanelTest, ASlotKeyTakesItsItemAndTheSameKeyPutsItAway) {
    start_with_webbing("2");
    player->obtain_item("torch", 2);
    // The rifle must be in the hand first, or the empty `equipped` further down would prove
    // nothing.
    ASSERT_EQ(player->equipped, "primary");
    press("action_z");
    step();
    release("action_z");
    step();
    EXPECT_EQ(player->equipped, "") << "the rifle is holstered";
    EXPECT_EQ(player->item_held_name, "torch");
    EXPECT_TRUE(player->holding_item);
    EXPECT_TRUE(shown("canvas/hotbar_1/highlight"));
    EXPECT_EQ(player->current_item_slot.get(), hotbar(1));
    // Exactly one node hangs on the hand, so the item was put there once.
    EXPECT_EQ(player->get_node("sprite/hip/body/hand")->get_child_count(), 1);

    press("action_z");
    step();
    release("action_z");
    step();
    EXPECT_FALSE(player->holding_item);
    EXPECT_EQ(player->item_held_name, "");
    EXPECT_FALSE(shown("canvas/hotbar_1/highlight"));
    // The count stayed at 2 throughout: taking an item into the hand does not subtract it, so
    // putting it away must not add it either.
    EXPECT_EQ(player->inventory.get("torch").as_int(), 2) << "putting away keeps the count";

    press("action_z");
    step();
    EXPECT_EQ(player->item_held_name, "torch") << "and the key takes it again";
}

TEST_F(InventoryPanelTest, TheKeyOfAnEmptyOrHiddenSlotEmptiesTheHandHolstersAndHighlights) {
    start_with_webbing("2");
    player->obtain_item("torch", 1);
    press("action_z");
    step();
    release("action_z");
    // A weapon is drawn after the torch was taken, so the next key has something to holster as
    // well.
    player->equip_secondary();
    ASSERT_EQ(player->equipped, "secondary");
    press("action_v");  // slot 4, hidden beyond the webbing
    step();
    EXPECT_FALSE(player->holding_item);
    EXPECT_EQ(player->equipped, "");
    EXPECT_TRUE(shown("canvas/hotbar_4/highlight"));
    EXPECT_FALSE(shown("canvas/hotbar_1/highlight"));
    // The fourth slot becomes the current one and gets the highlight although a webbing of two
    // pouches hides it and there is nothing to take from it.
    EXPECT_EQ(player->current_item_slot.get(), hotbar(4));
}

TEST_F(InventoryPanelTest, WithTheInputOffTheKeysDoNothing) {
    start_with_webbing("2");
    player->obtain_item("torch", 1);
    // The input goes off once the torch is already in the first slot, so the key would have
    // something to take if it were heard.
    player->change_input(false);
    press("action_z");
    step();
    EXPECT_FALSE(player->holding_item);
    EXPECT_EQ(player->equipped, "primary");
}

TEST_F(InventoryPanelTest, UsingTheHeldItemTakesOneAndTurnsTheHighlightOff) {
    start_with_webbing("2");
    player->obtain_item("torch", 2);
    press("action_z");
    step();
    player->use_item();
    EXPECT_EQ(player->inventory.get("torch").as_int(), 1);
    EXPECT_FALSE(shown("canvas/hotbar_1/highlight"));
    // One torch is left, yet the hand is empty: using an item ends the holding, and the slot key
    // is needed again for the next one.
    EXPECT_FALSE(player->holding_item);
}

// ---------------------------------------------------------------- the back button

TEST_F(InventoryPanelTest, BackWhilePausedClosesThePauseMenuTooAndResumes) {
    start_with_webbing("2");
    press("action_n");
    step();
    release("action_n");
    step();
    ASSERT_TRUE(shown("canvas/inventory"));
    // The panel was opened first and stays open under the pause menu. That gives the state in
    // which a single back press has two things to close.
    press("action_esc");
    step();
    release("action_esc");
    step();
    ASSERT_TRUE(tree().is_paused());
    ASSERT_TRUE(shown("canvas/pause"));
    panel->_on_back_pressed();
    EXPECT_FALSE(tree().is_paused());
    EXPECT_FALSE(shown("canvas/pause")) << "the game never resumes under a visible pause menu";
    EXPECT_FALSE(shown("canvas/inventory"));

    // The same button in a running game. It must not toggle the pause here, or closing the panel
    // would stop the game.
    press("action_n");
    step();
    panel->_on_back_pressed();
    EXPECT_FALSE(tree().is_paused()) << "not paused: the back button only closes the panel";
    EXPECT_FALSE(shown("canvas/inventory"));
}

// ---------------------------------------------------------------- in play

TEST_F(InventoryPanelTest, OnTheTrainingGroundATorchGoesFromTheGroundToTheHandTheInventoryAndTheHotbar) {
    start_hud();  // the recruit carries three kinds of cartridges in a webbing of five pouches
    // The bandages hop as they enter the scene: set them down again on the way to the torch.
    auto* bandages = dynamic_cast<engine::CharacterBody2D*>(player->get_parent()->get_node("bandages"));
    ASSERT_NE(bandages, nullptr);
    // Position and velocity are both reset, because a hop still under way would carry the bandages
    // off their new place.
    bandages->set_global_position(engine::Vector2(-80, -10));
    bandages->velocity = engine::Vector2();
    panel = dynamic_cast<Inventory*>(node("canvas/inventory"));
    // The inventory is not emptied in this test; the starting cartridges are part of what it
    // checks.
    settle();
    const engine::Dictionary cartridges{{"ammo_light", 60}, {"ammo_heavy", 20}, {"ammo_shell", 10}};
    // Builds an expected record from the three starting kinds and whatever has been gathered
    // since.
    const auto with = [&](std::initializer_list<engine::Dictionary::Entry> more) {
        engine::Dictionary d = cartridges;
        for (const auto& [k, v] : more)
            d.set(k, v);
        return d;
    };
    ASSERT_EQ(player->inventory, cartridges);

    // Left along the ground: the bandages on the way go into the inventory, the torch comes
    // within reach.
    press("action_left");
    // The walk ends as soon as something can be picked up. The limit of 120 frames turns a torch
    // that is out of reach into a failed check below and not an endless loop.
    for (int i = 0; i < 120 && player->pickable_nodes.empty(); ++i)
        step();
    release("action_left");
    step(20);
    EXPECT_EQ(player->inventory, with({{"bandage", 2}}));
    // The torch alone waits to be picked up; the bandages went into the inventory when the player
    // reached them, without a key.
    ASSERT_EQ(player->pickable_nodes.size(), 1u);
    EXPECT_EQ(hotbar_shown(), "ammo_light:60 ammo_heavy:20 ammo_shell:10 bandage:2 -");

    hold("action_1");  // holster the rifle: the hand must be free
    let_go("action_1");
    // With the hand empty and the torch in reach, this key takes it from the ground. Such an item
    // is not in the record until it is put away, unlike one taken out of a slot, which stays
    // counted.
    hold("action_q");
    let_go("action_q");
    Node* held = player->get_node("sprite/hip/body/hand")->get_child(0);
    EXPECT_EQ(held->get("item_name").as_string(), "torch");
    EXPECT_EQ(player->inventory, with({{"bandage", 2}})) << "in the hand, not yet in the inventory";

    hold("action_1");  // drawing the rifle puts the torch away
    let_go("action_1");
    EXPECT_FALSE(player->holding_item);
    EXPECT_EQ(player->inventory, with({{"bandage", 2}, {"torch", 1}}));
    // Three kinds of cartridges, the bandages and now the torch fill the five pouches exactly.
    EXPECT_EQ(hotbar_shown(), "ammo_light:60 ammo_heavy:20 ammo_shell:10 bandage:2 torch:1");

    hold("action_n");
    let_go("action_n");
    ASSERT_TRUE(shown("canvas/inventory"));
    // Drag the torch from its pouch onto the first hotbar slot.
    const engine::Vector2 from = centre_of("canvas/inventory/slots/inventory_slot5");
    const engine::Vector2 to = centre_of("canvas/hotbar_1");
    push(std::make_shared<engine::InputEventMouseMotion>(from, engine::Vector2()));
    mouse_button(engine::MouseButton::LEFT, true, from);
    step();
    // The pointer travels in ten equal parts, a frame for each, with the button held. At i = 10
    // the factor is 1, so the last move ends on the hotbar slot where the button is let go.
    for (int i = 1; i <= 10; ++i) {
        const engine::Vector2 at = from + (to - from) * (i / 10.0);
        push(std::make_shared<engine::InputEventMouseMotion>(at, (to - from) / 10.0));
        step();
    }
    mouse_button(engine::MouseButton::LEFT, false, to);
    step();
    // Dropping on the first hotbar slot swaps the first and fifth inventory slots, counts
    // included, and the hotbar shows the same order. The record checked below is untouched by the
    // drag.
    EXPECT_EQ(slots_shown(), "torch:1 ammo_heavy:20 ammo_shell:10 bandage:2 ammo_light:60");
    EXPECT_EQ(hotbar_shown(), "torch:1 ammo_heavy:20 ammo_shell:10 bandage:2 ammo_light:60");
    EXPECT_EQ(player->inventory, with({{"bandage", 2}, {"torch", 1}}));

    hold("action_z");
    let_go("action_z");
    // The key now takes the torch from the first slot, where the light cartridges were. The record
    // still counts it while it is in the hand.
    EXPECT_EQ(player->item_held_name, "torch");
    EXPECT_EQ(player->inventory, with({{"bandage", 2}, {"torch", 1}}));
}

}  // namespace
}  // namespace game::testing

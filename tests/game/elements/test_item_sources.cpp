// What makes world items: the item box and its draw, the loot hut and its odds, the pickup
// object, the object adder and the item adder; and the slot icon.

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/render/sprite_2d.h"
#include "engine/scene/timer.h"
#include "engine/ui/control.h"
#include "game/elements/item.h"
#include "game/elements/item_adder.h"
#include "game/elements/item_box.h"
#include "game/elements/loot_hut.h"
#include "game/elements/object_adder.h"
#include "game/elements/pickup_item.h"
#include "game/ui/interact.h"
#include "tests/game/elements/pickup_fixture.h"

namespace game::testing {
namespace {

using engine::Handle;
using engine::Node;
using engine::Vector2;

// Checks what puts world items into the scene: what a box or hut draws, when a used object hands
// over its item, and how an adder spaces out what it adds. Settings that an object reads as it
// enters the tree are made before add_child; the tests then drive the object by direct calls such
// as interacted, step frames and count what arrived. Since items() looks at the whole scene, a
// loop that expects an exact number of items frees the old ones first. Random draws are judged
// over many instances, with bounds wide enough that chance alone rarely breaks them.
class ItemSourceTest : public PickupTest {
protected:
    /// The world items in the scene, in tree order.
    std::vector<Item*> items() {
        // Built afresh from the player's siblings at each call. An item already queued for
        // deletion still hangs in the tree until the frame ends, so it is left out here and not
        // counted twice over.
        std::vector<Item*> found;
        for (Node* child : player->get_parent()->get_children())
            if (auto* item = dynamic_cast<Item*>(child); item && !item->is_queued_for_deletion())
                found.push_back(item);
        return found;
    }
    ItemBox* box(const std::string& kind, int quantity = -1, Vector2 at = Vector2(-300, 0)) {
        // Kind, quantity and place are set before add_child because the box makes its draw on
        // entering the tree: callers read quantity and item_name straight after this call, without
        // a step. A quantity of -1 asks for a draw, and an empty kind asks for a drawn kind.
        auto* made = dynamic_cast<ItemBox*>(engine::instantiate_scene("elements/item_box"));
        made->item_name = kind;
        made->quantity = quantity;
        made->position = at;
        player->get_parent()->add_child(made);
        return made;
    }
};

// ---------------------------------------------------------------- item box

struct BoxCase {
    const char* kind;
    // Both bounds are inclusive.
    int low, high;
    const char* prompt;
};

TEST_F(ItemSourceTest, ABoxDrawsItsQuantityByKindAndNamesTheKindOnItsPrompt) {
    const BoxCase cases[] = {
        {"ammo_heavy", 15, 25, "Ammo Heavy"},   {"ammo_light", 20, 30, "Ammo Light"},
        {"ammo_shell", 8, 15, "Ammo Shell"},    {"barricade_bamboo", 1, 4, "Barricade Bamboo"},
        {"trap_spike", 1, 4, "Trap Spike"},     {"bandage", 1, 4, "Bandage"},
        {"seed_tomato", 1, 4, "Seed Tomato"},
    };
    // Sixty boxes are made for each kind, but the prompt is looked at just for the first, after a
    // step; the drawn quantity needs no frame and is read at once.
    for (const BoxCase& c : cases) {
        std::set<int> drawn;
        for (int i = 0; i < 60; ++i) {
            ItemBox* b = box(c.kind);
            drawn.insert(b->quantity);
            if (i == 0) {
                step();
                EXPECT_EQ(interact_prompt_of(b)->object_name, c.prompt);
            }
            b->queue_free();
        }
        // The set is sorted, so its first and last elements are the smallest and largest quantity
        // drawn.
        EXPECT_GE(*drawn.begin(), c.low) << c.kind;
        EXPECT_LE(*drawn.rbegin(), c.high) << c.kind;
        // For ammo_heavy (25 - 15) / 2 is 5, so at least 6 of the 11 possible quantities must turn
        // up; for bandage 3 / 2 is 1, so at least 2 of the 4. A box that gave one fixed number
        // would pass the bounds above but fail here.
        EXPECT_GT(drawn.size(), size_t(c.high - c.low) / 2) << c.kind << ": the whole range is drawn";
    }
    // Seven lies outside the 1 to 4 drawn for bandages, so a draw could not produce it by luck.
    ItemBox* set = box("bandage", 7);
    EXPECT_EQ(set->quantity, 7) << "a quantity the scene sets stands";
}

TEST_F(ItemSourceTest, ABoxWithoutAKindDrawsEveryKindOfThePoolAndIsTintedGrey) {
    std::map<std::string, int> kinds;
    for (int i = 0; i < 240; ++i) {
        ItemBox* b = box("");
        ++kinds[b->item_name];
        // The range depends on the kind, so it is looked up for the kind this box has just drawn.
        const auto [low, high] = ItemBox::quantity_range(b->item_name);
        EXPECT_GE(b->quantity, low);
        EXPECT_LE(b->quantity, high);
        const engine::Color tint = b->get_node_as<engine::CanvasItem>("sprite")->modulate;
        // Equal red, green and blue make a grey: the tint darkens the picture without colouring
        // it, and full alpha keeps it opaque.
        EXPECT_TRUE(tint.r == tint.g && tint.g == tint.b && tint.a == 1.0);
        EXPECT_GE(tint.r, ItemBox::BRIGHTNESS_MIN);
        EXPECT_LE(tint.r, 1.0);
        b->queue_free();
    }
    // Equal sizes alone would allow a foreign kind in place of a missing one. The loop below rules
    // that out, since kinds[kind] yields 0 for a pool kind that was never drawn. With six kinds,
    // 240 boxes give about 40 of each, twice the bound of 20.
    ASSERT_EQ(kinds.size(), ItemBox::pool().size());
    for (const std::string& kind : ItemBox::pool())
        EXPECT_GT(kinds[kind], 20) << kind << ": each about one time in six";
}

TEST_F(ItemSourceTest, ABoxPicturePicksOneOfItsSprites) {
    std::set<std::string> pictures;
    // With three equally likely pictures, the chance that thirty boxes miss one of them is about 3
    // x (2/3)^30, or 1 in 60000.
    for (int i = 0; i < 30; ++i) {
        ItemBox* b = box("bandage");
        step();
        pictures.insert(b->get_node_as<engine::Sprite2D>("sprite")->texture);
        b->queue_free();
    }
    EXPECT_EQ(pictures, (std::set<std::string>{"sprites/item_box_1", "sprites/item_box_2", "sprites/item_box_3"}));
    ItemBox* plain = dynamic_cast<ItemBox*>(engine::instantiate_scene("elements/item_box"));
    // With a single possible sprite there is nothing to pick from, so the texture given in the
    // scene must survive. It is set before the box enters the tree, so that a pick made on entry
    // or in the first frame would overwrite it and show.
    plain->possible_sprites = 1;
    auto* sprite = plain->get_node_as<engine::Sprite2D>("sprite");
    sprite->texture = "sprites/item_box_special";
    player->get_parent()->add_child(plain);
    step();
    EXPECT_EQ(sprite->texture, "sprites/item_box_special");
}

TEST_F(ItemSourceTest, ABoxGivesTheSameItemUpToItsLimitAndThenLeavesTheUsableObjects) {
    ItemBox* b = box("ammo_shell");
    b->max_open = 3;
    SignalRecorder opened(b, "opened");
    step();
    // One use more than the limit of 3. The step after each use matters, because several uses in
    // one frame count as one.
    for (int i = 0; i < 4; ++i) {
        b->interacted();
        step();
    }
    const std::vector<Item*> given = items();
    ASSERT_EQ(given.size(), 3u);
    for (Item* item : given) {
        EXPECT_EQ(item->item_name, "ammo_shell");
        // The quantity is drawn once for the box, not again at each opening, so the three items
        // are alike.
        EXPECT_EQ(item->quantity, b->quantity);
    }
    EXPECT_EQ(opened.calls().size(), 3u);
    EXPECT_EQ(b->times_opened, 3);
    EXPECT_FALSE(b->is_in_group("interactable"));
    EXPECT_FALSE(interact_prompt_of(b)->is_visible());
    // The refused fourth use is silent too.
    EXPECT_EQ(under_root("elements/sound_itemBoxOpen"), 3);
}

TEST_F(ItemSourceTest, ABoxUsedTwiceInOneFrameGivesOnceAndItsItemAppearsJustAboveIt) {
    ItemBox* b = box("bandage", 2, Vector2(-300, 0));
    SignalRecorder opened(b, "opened");
    step();
    b->interacted();
    b->interacted();
    EXPECT_TRUE(items().empty()) << "given at the end of the frame";
    step();
    ASSERT_EQ(items().size(), 1u);
    const Vector2 at = items()[0]->get_global_position();
    EXPECT_NEAR(at.x, -300, 10.0) << "thrown from 20 above the box";
    // Up is negative y. The item starts at -20 and is thrown upwards, so after one frame it must
    // be above -19, the 1.0 being slack; sideways it can have drifted a little, hence the 10 in
    // the line before.
    EXPECT_LT(at.y, -20 + 1.0);
    EXPECT_EQ(opened.calls().size(), 1u);
}

TEST_F(ItemSourceTest, OpenedOnTheTrainingGroundTheBoxsCartridgesReachThePlayer) {
    auto* b = dynamic_cast<ItemBox*>(player->get_parent()->get_node("item_box"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(interact_prompt_of(b)->object_name, "Ammo Heavy");
    player->set_global_position(b->get_global_position() + Vector2(-30, -2));
    // Gives the player time to find the nearest usable object before interact_nearest acts on it.
    step_seconds(0.5);
    ASSERT_TRUE(interact_prompt_of(b)->is_visible()) << "the nearest usable object";
    player->interact_nearest();
    step();
    ASSERT_EQ(items().size(), 1u);
    // The player stands 30 to the left of the box, so the item lies 90 from him. He does not touch
    // it: it has to arm, which takes about a second, and then be drawn in, and the two seconds
    // below leave room for both.
    lay(items()[0], b->get_global_position() + Vector2(60, -1));  // a throw that lands close by
    step_seconds(2.0);
    EXPECT_EQ(player->inventory.get("ammo_heavy", engine::Variant(0)).as_int(), b->quantity);
}

// ---------------------------------------------------------------- loot hut

TEST_F(ItemSourceTest, LootHutsYieldNothingOneOrTwoPiecesAndACrateOneTimeInTen) {
    // The odds of one hut are 35, 63 and 2 in 100 for no, one and two pieces, and 1 in 10 for a
    // crate; over this many huts each share lands within the tolerance (about four standard
    // deviations) of its odds.
    constexpr int HUTS = 2000;
    std::vector<Node*> huts;
    // The huts stand 400 apart and far from the player, so that they and their loot stay clear of
    // each other and of him.
    for (int i = 0; i < HUTS; ++i)
        huts.push_back(make("elements/loot_hut", Vector2(3000.0 + i * 400.0, 2000)));
    step();
    int none = 0, two = 0, pieces = 0, crates = 0;
    for (Node* hut : huts) {
        const int boxes = count_made(hut, "elements/item_box"), crate = count_made(hut, "elements/weapon_crate");
        none += boxes + crate == 0;
        two += boxes + crate == 2;
        pieces += boxes + crate;
        crates += crate;
        // A set of positions keeps one entry for pieces that share a place, so its size equals the
        // number of pieces only if no two stand at the same marker. The hut's own picture and its
        // marker holder are children as well and must not be counted.
        std::set<std::pair<double, double>> places;
        for (Node* child : hut->get_children())
            if (auto* piece = dynamic_cast<engine::Node2D*>(child); piece && child->get_name() != "sprite" &&
                                                                  child->get_name() != "possible_loot")
                places.insert({piece->position.x, piece->position.y});
        EXPECT_EQ(int(places.size()), boxes + crate) << "one piece to a marker";
    }
    EXPECT_NEAR(none / double(HUTS), 0.35, 0.045);
    EXPECT_NEAR(two / double(HUTS), 0.02, 0.013);
    // The share is taken over pieces, not huts: 2000 x (0.63 + 2 x 0.02) is about 1340 pieces, of
    // which about 134 should be crates.
    EXPECT_NEAR(crates / double(pieces), 0.10, 0.03);
    const std::set<std::string> pictures = [&] {
        std::set<std::string> seen;
        for (Node* hut : huts)
            seen.insert(hut->get_node_as<engine::Sprite2D>("sprite")->texture);
        return seen;
    }();
    EXPECT_EQ(pictures.size(), 5u) << "grounded_hut_1 to grounded_hut_5";
}

TEST_F(ItemSourceTest, AHutWithFewerMarkersThanPiecesPutsOneAtEachAndSaysSo) {
    // The message needs a hut that draws two pieces, which 2 in 100 do, so huts are made until one
    // does. The chance that 1000 huts hold none is 0.98^1000, about 2 in a billion.
    for (int i = 0; i < 1000 && !printed_containing("more loot than markers"); ++i) {
        auto* hut = dynamic_cast<LootHut*>(engine::instantiate_scene("elements/loot_hut"));
        hut->selection_type = "manual";
        hut->selected_sprite = 4;
        Node* markers = hut->get_node("possible_loot");
        // Leaves one marker. remove_child lowers the child count at once, which is what ends the
        // loop; the removed marker then has no parent to free it, so it is deleted here.
        while (markers->get_child_count() > 1) {
            Node* extra = markers->get_child(0);
            markers->remove_child(extra);
            delete extra;
        }
        hut->position = Vector2(3000.0 + i * 400.0, 2000);
        player->get_parent()->add_child(hut);
        step();
        EXPECT_LE(count_made(hut, "elements/item_box") + count_made(hut, "elements/weapon_crate"), 1);
        EXPECT_EQ(hut->get_node_as<engine::Sprite2D>("sprite")->texture, "sprites/grounded_hut_4");
    }
    EXPECT_TRUE(printed_containing(": more loot than markers (2 pieces, 1 marker); one piece at each marker"));
}

// ---------------------------------------------------------------- pickup object

TEST_F(ItemSourceTest, APickupPromptStaysUprightOnlyWhenAskedTo) {
    for (const bool straighten : {true, false}) {
        auto* log = make<PickupItem>("elements/fuel_wood", feet() + Vector2(-400, -200));
        log->straighten_interact = straighten;
        log->set_angular_velocity(8.0);
        step(20);
        // At 8 radians a second the log could turn about 2.7 in 20 frames. Without a clear tilt an
        // upright prompt and one that turns with the log would read the same, and both branches
        // below would pass.
        ASSERT_GT(std::abs(log->get_global_rotation()), 0.1) << "it tumbles";
        const double prompt = interact_prompt_of(log)->get_global_rotation();
        if (straighten)
            EXPECT_NEAR(prompt, 0.0, 1e-9);
        else
            EXPECT_NEAR(prompt, log->get_global_rotation(), 1e-9);
        log->queue_free();
        step();
    }
}

TEST_F(ItemSourceTest, UsedPickupObjectsTurnIntoWorldItemsOfTheirKindWithTheirSound) {
    struct Case {
        const char* scene;
        const char* kind;
        const char* sound;
    };
    for (const Case& c : {Case{"elements/fuel_wood", "fuel_wood", "elements/sound_wood_hit"},
                          Case{"elements/fuel_coal", "fuel_coal", "elements/sound_hit_rock"}}) {
        auto* object = make<PickupItem>(c.scene, feet() + Vector2(-400, -1));
        EXPECT_TRUE(object->is_in_group("fuel"));
        EXPECT_TRUE(object->is_in_group("interactable"));
        step(30);
        // The object frees itself during the step after its use, so from then on the handle is
        // asked and not the raw pointer. Its position is read beforehand for the same reason.
        Handle<Node> gone(object);
        const Vector2 at = object->get_global_position();
        const int sounds = under_root(c.sound);
        object->interacted();
        object->interacted();
        // Two uses in one frame give one sound, heard within the call, while the item comes at the
        // end of the frame.
        EXPECT_EQ(under_root(c.sound), sounds + 1) << "at once";
        step();
        EXPECT_FALSE(gone.is_valid());
        ASSERT_EQ(items().size(), 1u) << c.kind;
        Item* item = items()[0];
        EXPECT_EQ(item->item_name, c.kind);
        EXPECT_EQ(item->quantity, 1);
        EXPECT_NEAR(item->get_global_position().x, at.x, 10.0);
        EXPECT_LT(item->get_global_position().y, at.y - 20 + 1.0);
        // Freed and stepped away so that the next case again finds exactly one item.
        item->queue_free();
        step();
    }
}

TEST_F(ItemSourceTest, APickupObjectMakesTheSceneOfItsPathWithItsOwnSound) {
    auto* object = make<PickupItem>("elements/pickup_item", feet() + Vector2(-400, -1));
    object->path = "elements/food";
    object->audio_path = "elements/sound_click";
    object->item_name = "meat";  // a food piece has no kind: only what it has is set
    object->interacted();
    step();
    EXPECT_EQ(in_scene("elements/food"), 1);
    EXPECT_EQ(under_root("elements/sound_click"), 1);
    EXPECT_FALSE(printed_containing("ERROR"));
}

// ---------------------------------------------------------------- adders

struct AdderCase {
    const char* name;
    const char* scene;
    bool remove_on_end;
    int made;  // after the run
};

class ObjectAdderTest : public ItemSourceTest, public ::testing::WithParamInterface<AdderCase> {};

TEST_P(ObjectAdderTest, ARunAddsOneAtOnceAndTheRestADelayApartThenEnds) {
    const AdderCase& c = GetParam();
    // The adder places what it makes beside itself, under its own parent, so this holder is where
    // they are counted.
    Node* holder = make("elements/item_adder", Vector2(-500, -100));  // any Node2D to hold them
    auto* adder = dynamic_cast<ObjectAdder*>(engine::instantiate_scene("elements/object_adder"));
    adder->object_scene = c.scene;
    adder->quantity = 3;
    adder->delay = 0.1;
    adder->remove_on_end = c.remove_on_end;
    adder->position = Vector2(30, -20);
    adder->rotation = 0.5;
    holder->add_child(adder);
    step();
    Handle<Node> kept(adder);
    const auto made = [&] { return count_made(holder, c.scene); };
    adder->add_all();
    // The minimum covers the case without a scene: made is 0 there, so 0 is expected at each
    // stage, and 1, 2 and 3 in the others.
    EXPECT_EQ(made(), std::min(c.made, 1)) << "the first at once";
    // At 60 frames a second the delay of 0.1 s is six frames: five bring nothing, the sixth brings
    // the second object, and six more bring the third.
    step(5);
    EXPECT_EQ(made(), std::min(c.made, 1));
    step();
    EXPECT_EQ(made(), std::min(c.made, 2)) << "0.1 s later";
    step(6);
    EXPECT_EQ(made(), c.made);
    step();
    EXPECT_EQ(kept.is_valid(), !c.remove_on_end);
    // Long enough for several more delays, so an adder that ran past its quantity would show here.
    step_seconds(0.5);
    EXPECT_EQ(made(), c.made) << "the run is over";
    if (c.made)
        for (Node* child : holder->get_children())
            if (child != adder && child->get_scene_file_path() == c.scene) {
                auto* placed = dynamic_cast<engine::Node2D*>(child);
                EXPECT_EQ(placed->position, Vector2(30, -20));
                EXPECT_NEAR(placed->rotation, 0.5, 1e-12);
            }
    if (!c.remove_on_end) {
        EXPECT_EQ(adder->current_quantity, 0);
        adder->add_all();
        // The second run adds one at once and two more by 0.2 s, which makes six in the holder.
        step_seconds(0.3);
        EXPECT_EQ(made(), 2 * c.made) << "it runs again";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Adders, ObjectAdderTest,
    ::testing::Values(AdderCase{"RemovedAtTheEnd", "elements/slot_add_icon", true, 3},
                      AdderCase{"KeptForAnotherRun", "elements/slot_add_icon", false, 3},
                      AdderCase{"WithoutASceneStillEnds", "", true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemSourceTest, AnItemAdderMakesWorldItemsOfTheNameAskedOrItsOwn) {
    auto* adder = make<ItemAdder>("elements/item_adder", Vector2(-500, -100));
    adder->item_name = "ammo_light";
    adder->add_item("", 3, Vector2(-600, -40));
    adder->add_item("bandage", 2, Vector2(-650, -40));
    // Taken without a step: unlike a box, the adder puts its items into the scene within the call.
    // Tree order is the order of the calls, and with no frame run the throw has not yet moved the
    // first item from its place.
    const std::vector<Item*> made = items();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->item_name, "ammo_light");
    EXPECT_EQ(made[0]->quantity, 3);
    EXPECT_EQ(made[1]->item_name, "bandage");
    EXPECT_EQ(made[1]->quantity, 2);
    EXPECT_EQ(made[0]->get_global_position(), Vector2(-600, -40));
}

// ---------------------------------------------------------------- slot icon

TEST_F(ItemSourceTest, ASlotIconShowsTheIconOfItsKindSmallAtItsPlace) {
    auto add_icon = [&](const std::string& kind) {
        auto* icon = dynamic_cast<engine::Node2D*>(engine::instantiate_scene("elements/slot_add_icon"));
        // The kind is set before the icon enters the tree, as the picture is added on entry; the
        // child counts below are read without a step.
        icon->set("item_name", kind);
        player->get_parent()->add_child(icon);
        return icon;
    };
    engine::Node2D* torch = add_icon("torch");
    ASSERT_EQ(torch->get_child_count(), 1);
    auto* shown = dynamic_cast<engine::Control*>(torch->get_child(0));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->get_scene_file_path(), "elements/item_icon_torch");
    EXPECT_EQ(shown->scale, Vector2(0.168, 0.168));
    EXPECT_EQ(shown->get_position(), Vector2(-10, -6));
    EXPECT_EQ(add_icon("")->get_child_count(), 0);
    EXPECT_EQ(add_icon("nothing")->get_child_count(), 0);
    EXPECT_TRUE(printed("No icon scene found for item_name 'nothing' at elements/item_icon_nothing"));
}

}  // namespace
}  // namespace game::testing

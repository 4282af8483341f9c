// The HUD on the player: its start-up on desktops and phones and the operations the player, its
// firearm and the scenes push into it.

#include "engine/scene/animation_player.h"
#include "engine/scene/node2d.h"
#include "engine/scene/packed_scene.h"
#include "engine/ui/label.h"
#include "engine/ui/range.h"
#include "engine/ui/texture_rect.h"
#include "game/ui/pfp.h"
#include "tests/game/ui/hud_fixture.h"

namespace game::testing {
namespace {

using engine::Vector2;

// Builds the scene's counted node names: numbered("hotbar_", 3) is "hotbar_3".
std::string numbered(const std::string& stem, int n) { return stem + std::to_string(n); }

/// The open-inventory button's y as the HUD scene places it.
double scene_button_y() {
    // This instance never enters the tree, so its start-up doesn't run and the button keeps the
    // position stored in the scene. Having no parent, it has to be deleted by hand.
    engine::Node* fresh = engine::instantiate_scene("ui/hud");
    const double y = dynamic_cast<engine::Control*>(fresh->get_node("canvas/open_inventory"))->get_position().y;
    delete fresh;
    return y;
}

// One webbing and what the HUD makes of it: whether the inventory button shows, where it stands,
// and how many touch keys of the hotbar are left.
struct WebbingCase {
    const char* label;
    bool phone;
    const char* selection_type;
    const char* webbing;  // the player's, or the profile's for "global"
    bool button_shown;
    Vector2 place;        // desktops: only x counts, y stays the scene's
    // Compared on phones alone; desktop rows carry 0 as a filler.
    int touch_hotbar_left;
};

class WebbingTest : public HudTest, public ::testing::WithParamInterface<WebbingCase> {};

TEST_P(WebbingTest, OpenInventoryButtonFollowsTheLastUsableHotbarSlot) {
    const WebbingCase& c = GetParam();
    // The webbing goes into both the player and the profile, so one row layout serves "manual" and
    // "global" alike, and the selection type decides which of the two is used.
    start_hud(c.phone, [&](Player& p) {
        p.selection_type = c.selection_type;
        p.equipped_webbing = c.webbing;
        g()->player_webbing = c.webbing;
    });
    const double scene_y = scene_button_y();
    // The first pass looks right after the first frame; its settle() then runs the late start, and
    // the second pass expects the same result. A late step that moved or hid the button again
    // would show up there.
    for (int late = 0; late < 2; ++late) {  // placed at the end of the first frame and again 0.1 s later
        SCOPED_TRACE(late ? "after the late start" : "after the first frame");
        auto* button = dynamic_cast<engine::Control*>(node("canvas/open_inventory"));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->is_visible(), c.button_shown);
        // A hidden button's position is left unchecked, which is why those rows can leave `place`
        // empty.
        if (c.button_shown) {
            EXPECT_EQ(button->get_position(), c.phone ? c.place : Vector2(c.place.x, scene_y));
        }
        settle();
    }
    if (!c.phone)
        return;
    // Each comparison adds 0 or 1, so `left` counts the touch keys still in the tree. It tells how
    // many remain, not which.
    int left = 0;
    for (const char* key : {"z", "x", "c", "v", "b"})
        left += node(std::string("canvas/touch_") + key) != nullptr;
    EXPECT_EQ(left, c.touch_hotbar_left);
}

// The digit picks the slot: "3_brown" lands at x 330 like a plain 3. "6", "0" and an empty name
// give no usable slot and hide the button, and so does "override" whatever the webbing says. Phone
// places lie 500 to the right of the desktop ones, as 121 and 621 show.
INSTANTIATE_TEST_SUITE_P(
    Digits, WebbingTest,
    ::testing::Values(WebbingCase{"desktop_0", false, "manual", "0", false, {}, 0},
                      WebbingCase{"desktop_1", false, "manual", "1", true, {121, 0}, 0},
                      WebbingCase{"desktop_2", false, "manual", "2", true, {226, 0}, 0},
                      WebbingCase{"desktop_3_brown", false, "manual", "3_brown", true, {330, 0}, 0},
                      WebbingCase{"desktop_4", false, "manual", "4", true, {436, 0}, 0},
                      WebbingCase{"desktop_5", false, "manual", "5", true, {539, 0}, 0},
                      WebbingCase{"desktop_6", false, "manual", "6", false, {}, 0},
                      WebbingCase{"desktop_empty", false, "manual", "", false, {}, 0},
                      WebbingCase{"desktop_random", false, "random", "2", true, {226, 0}, 0},
                      WebbingCase{"desktop_global", false, "global", "4", true, {436, 0}, 0},
                      WebbingCase{"desktop_override", false, "override", "3", false, {}, 0},
                      WebbingCase{"phone_0", true, "manual", "0", false, {}, 0},
                      WebbingCase{"phone_1", true, "manual", "1", true, {621, 34}, 1},
                      WebbingCase{"phone_3", true, "manual", "3", true, {830, 34}, 3},
                      WebbingCase{"phone_5", true, "manual", "5", true, {1039, 34}, 5},
                      WebbingCase{"phone_override", true, "override", "3", false, {}, 0}),
    [](const auto& info) { return std::string(info.param.label); });

// The parameter is true for a phone and false for a desktop.
class LayoutTest : public HudTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LayoutTest, DesktopsFreeTheTouchControlsAndPhonesPlayTheirLayout) {
    const bool phone = GetParam();
    start_hud(phone);
    // The layout is judged after the late start-up steps, so it is the lasting state that counts.
    settle();
    // These nodes must be gone from the tree on a desktop, not just hidden, so code that reaches
    // for them has to allow for a null.
    for (const char* path : {"canvas/blocker_pfp", "canvas/blocker_commands", "canvas/arrow/up", "canvas/arrow/walk",
                             "canvas/arrow/drop", "canvas/arrow/cam_cycle"})
        EXPECT_EQ(node(path) != nullptr, phone) << path;
    // Unlike its neighbours under the arrow node, this one stays on both platforms.
    EXPECT_NE(node("canvas/arrow/zero"), nullptr);
    // shown() is false for a missing node as well as a hidden one, so these lines leave open which
    // of the two a platform does.
    EXPECT_EQ(shown("canvas/touch_1"), phone);
    EXPECT_EQ(shown("canvas/invert"), phone);
    EXPECT_EQ(shown("canvas/main_hud/primary/bg/key"), !phone);
    EXPECT_EQ(shown("canvas/open_inventory/key"), !phone);
    EXPECT_EQ(node("canvas/hotbar_1")->get("position").as_vector2().y < 100, phone) << "phones have the hotbar on top";
}

INSTANTIATE_TEST_SUITE_P(Platforms, LayoutTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "phone" : "desktop"); });

TEST_F(HudTest, MagazineShowsTheClampedCountAndTheChamberItsCartridge) {
    start_hud();
    // Pairs of pushed count and icons expected. Counts are held between 0 and 32: -1 shows none
    // and 40 shows all 32.
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {5, 5}, {32, 32}, {40, 32}};
    for (const auto& [count, icons] : cases) {
        hud->magazine_content(count);
        // Icons fill from number 1 upwards, so a count of 5 lights magazine1 to magazine5 and
        // leaves magazine6 dark.
        for (int n = 1; n <= Hud::MAGAZINE_ICONS; ++n)
            ASSERT_EQ(shown(numbered("canvas/weapon/magazine", n)), n <= icons) << count << " icon " << n;
    }
    // Any count above 0 shows the chambered cartridge; a negative one is treated as an empty
    // chamber.
    for (const auto& [count, chamber] : {std::pair{1, true}, {0, false}, {-3, false}}) {
        hud->chamber_content(count);
        EXPECT_EQ(shown("canvas/weapon/chamber"), chamber) << count;
    }
}

TEST_F(HudTest, DrawnFirearmPushesItsCountsAndADropClearsThem) {
    start_hud();
    engine::Node* rifle = player->weapon.get();
    ASSERT_TRUE(rifle);
    // The counts are written straight into the firearm and then sent by its own update_ammo_ui, so
    // the path from weapon to HUD is tested without a shot or a reload.
    rifle->set("magazine_content", 4);
    rifle->set("chamber_content", 1);
    rifle->call("update_ammo_ui");
    EXPECT_TRUE(shown("canvas/weapon/chamber"));
    EXPECT_TRUE(shown("canvas/weapon/magazine4"));
    EXPECT_FALSE(shown("canvas/weapon/magazine5"));
    // Since icons fill from the first, magazine1 being dark is enough to show that the row is
    // empty.
    hud->reset_ammo_ui();
    EXPECT_FALSE(shown("canvas/weapon/chamber"));
    EXPECT_FALSE(shown("canvas/weapon/magazine1"));
}

TEST_F(HudTest, HeartsShowTheLivesUpToFive) {
    start_hud(false, [](Player& p) { p.lives = 2; });
    // Counts the visible hearts anew at each call, so it can be used before and after a push.
    const auto hearts = [&] {
        int n = 0;
        for (int i = 1; i <= Hud::HEARTS; ++i)
            n += shown(numbered("canvas/main_hud/heart", i));
        return n;
    };
    EXPECT_EQ(hearts(), 2) << "the player's lives at start";
    // Seven lives still show five hearts, as the scene has no more of them. The check of heart1
    // pins down that hearts fill from the first, which the total alone would not tell.
    for (const auto& [number, shown_hearts] : {std::pair{0, 0}, {3, 3}, {7, 5}}) {
        hud->process_hearts(number);
        EXPECT_EQ(hearts(), shown_hearts) << number;
        EXPECT_EQ(shown("canvas/main_hud/heart1"), number > 0) << "the first hearts show";
    }
}

// Here the zero comes from the start-up rather than from a call to process_hearts, so the hearts
// must be cleared without any later push.
TEST_F(HudTest, PlayerWithoutLivesStartsWithoutHearts) {
    start_hud(false, [](Player& p) { p.lives = 0; });
    for (int i = 1; i <= Hud::HEARTS; ++i)
        EXPECT_FALSE(shown(numbered("canvas/main_hud/heart", i)));
}

TEST_F(HudTest, WeaponFramesShowThePictureOrTheEmptyLook) {
    start_hud();
    // Gives an empty string for a hidden sprite whatever texture it still holds, so a leftover
    // picture behind the empty look doesn't count as shown.
    const auto picture = [&](const char* slot) {
        auto* sprite = dynamic_cast<engine::TextureRect*>(node(std::string("canvas/main_hud/") + slot + "/bg/sprite"));
        return sprite->is_visible() ? sprite->get_texture() : std::string();
    };
    const auto empty = [&](const char* slot) { return shown(std::string("canvas/main_hud/") + slot + "/bg/empty"); };
    // The player's start weapons, pushed at the end of its first frame.
    EXPECT_EQ(picture("primary"), "sprites/weapon_krag");
    EXPECT_EQ(picture("secondary"), "sprites/weapon_revolver");
    EXPECT_EQ(picture("tertiary"), "");
    EXPECT_FALSE(empty("primary"));
    EXPECT_TRUE(empty("tertiary"));

    // Drops the output so far, so that the check for no lines speaks of this one call. An empty
    // weapon id is a normal way to clear a slot and must not warn.
    clear_lines();
    hud->update_weapons("secondary", "");
    EXPECT_EQ(picture("secondary"), "");
    EXPECT_TRUE(empty("secondary"));
    EXPECT_TRUE(lines().empty());
    // The name in memory has a single backslash. A picture that can't be found leaves the frame
    // with the empty look and a warning, not with the picture of an earlier weapon.
    hud->update_weapons("tertiary", "bad\\id");  // no picture can have that name
    EXPECT_TRUE(empty("tertiary"));
    EXPECT_TRUE(printed("WARNING: Texture not found: sprites/weapon_bad\\id"));
    // An unknown slot name is answered with a warning, and the call returns normally.
    hud->update_weapons("holster", "krag");
    EXPECT_TRUE(printed("WARNING: Invalid slot or structure missing for slot: holster"));
}

/// Stands in for a hotbar slot: remembers its highlight.
class HighlightProbe : public engine::Control {
    GCLASS(HighlightProbe, engine::Control)
public:
    // One entry for each call, in order, so a test can tell no call from one call and from
    // several.
    std::vector<bool> calls;
    void highlight(bool on) { calls.push_back(on); }
    // The HUD knows nothing of this class, so `highlight` has to be registered by name for the HUD
    // to reach it.
    static void bind(engine::Binder<HighlightProbe>& b) { BIND_METHOD(b, highlight); }
};

TEST_F(HudTest, EquippingMarksItsSlotAndTurnsTheHotbarHighlightsOff) {
    start_hud();
    engine::Node* canvas = node("canvas");
    std::vector<HighlightProbe*> slots;
    // Swaps each real slot for a probe under the same name. The old node is taken out and deleted
    // first, which leaves the name free for the new one. The canvas owns the probes; `slots`
    // merely points at them.
    for (int i = 1; i <= Hud::HOTBAR_SLOTS; ++i) {
        engine::Node* placeholder = canvas->get_node(numbered("hotbar_", i));
        canvas->remove_child(placeholder);
        delete placeholder;
        slots.push_back(new HighlightProbe());
        slots.back()->set_name(numbered("hotbar_", i));
        canvas->add_child(slots.back());
    }
    // Joins the names of all lit slots, so two highlights at once would give "primarysecondary"
    // and fail the comparison.
    const auto marked = [&] {
        std::string m;
        for (const char* s : {"primary", "secondary", "tertiary"})
            if (shown(std::string("canvas/main_hud/highlight_") + s))
                m += s;
        return m;
    };
    EXPECT_EQ(marked(), "primary");
    // "none" stands for empty hands: the weapon highlight goes out, but the hotbar slots are not
    // told anything.
    hud->update_equipped("none");
    EXPECT_EQ(marked(), "");
    EXPECT_TRUE(slots[0]->calls.empty()) << "holstering leaves the hotbar as it was";
    press("action_2");  // the player draws the revolver
    step();
    EXPECT_EQ(marked(), "secondary");
    // Exactly one call with false is expected in each slot: equipping must reach all of them, and
    // must not repeat itself.
    for (HighlightProbe* slot : slots)
        EXPECT_EQ(slot->calls, std::vector<bool>{false});
}

class NameTest : public HudTest, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

// Until the late start the label holds the profile's name and stays hidden. Afterwards it is
// visible in each case, and the player's own name replaces the profile's if it is neither empty
// nor the default.
TEST_P(NameTest, NameLabelTakesThePlayersNameUnlessItIsEmptyOrTheDefault) {
    const auto& [character_name, shown_name] = GetParam();
    // `character_name` is a structured binding, which a C++17 lambda can't capture directly, so it
    // is copied into `name`.
    start_hud(false, [&, name = character_name](Player& p) {
        p.character_name = name;
        g()->player_name = "Juan";
    });
    auto* label = dynamic_cast<engine::Label*>(node("canvas/main_hud/name"));
    EXPECT_EQ(label->get_text(), "Juan");
    EXPECT_FALSE(label->is_visible()) << "shown once the player is known to have a name";
    settle();
    EXPECT_TRUE(label->is_visible());
    EXPECT_EQ(label->get_text(), shown_name);
}

INSTANTIATE_TEST_SUITE_P(Names, NameTest,
                         ::testing::Values(std::pair{"Recruit", "Recruit"}, std::pair{"", "Juan"},
                                           std::pair{"Kestoval Games", "Juan"}));

// The game mode before the HUD starts and after its first frame, with the gold icon expected at
// each point.
struct GoldCase {
    const char* before_start;
    const char* in_second_frame;  // as a scene setter that started after the HUD would write it
    bool after_first_frame, after_late_start;
};

class GoldTest : public HudTest, public ::testing::WithParamInterface<GoldCase> {};

TEST_P(GoldTest, GoldShowsInTheGoldModesAlsoWhenTheSceneSetsTheModeAfterTheHudStarted) {
    const GoldCase& c = GetParam();
    start_hud(false, [&](Player&) { g()->game_mode = c.before_start; });
    EXPECT_EQ(shown("canvas/main_hud/gold_icon"), c.after_first_frame);
    // Written after the first frame but before settle() runs the late start, which gives the HUD
    // its second look at the mode.
    g()->game_mode = c.in_second_frame;
    settle();
    EXPECT_EQ(shown("canvas/main_hud/gold_icon"), c.after_late_start);
}

// In the last row the icon can come from the late look alone, because the mode at start was
// "campaign". The third row is its mirror: the mode turns to "campaign", yet the icon stays.
INSTANTIATE_TEST_SUITE_P(Modes, GoldTest,
                         ::testing::Values(GoldCase{"campaign", "campaign", false, false},
                                           GoldCase{"frontlines", "frontlines", true, true},
                                           GoldCase{"with_gold", "campaign", true, true},  // never hidden again
                                           GoldCase{"campaign", "with_gold", false, true}));

TEST_F(HudTest, PortraitShowsTheDefaultLookUntilTheOutfitHasSettled) {
    start_hud(false, [](Player& p) {
        p.selection_type = "manual";
        p.equipped_hat = "salakot";
        p.equipped_hair = "long";
        p.equipped_top = "rayadillo";
        p.skin_shade = 0.4;
    });
    auto* portrait = dynamic_cast<Pfp*>(node("canvas/main_hud/pfp"));
    ASSERT_TRUE(portrait);
    // Reads the texture through the property name, so it works for a layer of any node class that
    // has one.
    const auto texture = [&](const char* layer) { return portrait->get_node(layer)->get("texture").as_string(); };
    // The outfit was set before the start, and still the first frame shows no hat, flat hair and
    // the default top; the chosen parts arrive with the late start.
    EXPECT_EQ(texture("hat"), "");
    EXPECT_EQ(texture("hair"), "sprites/part_hair_flat");
    EXPECT_EQ(texture("mask/body"), "sprites/part_top_kestoval");
    settle();
    EXPECT_EQ(texture("hat"), "sprites/part_hat_salakot");
    EXPECT_EQ(texture("hair"), "sprites/part_hair_long");
    EXPECT_EQ(texture("mask/body"), "sprites/part_top_rayadillo");
    EXPECT_DOUBLE_EQ(portrait->skin_shade, 0.4);
    // The shade becomes a grey tint with equal red, green and blue and full opacity, so 0.4
    // darkens the head without making it see-through.
    EXPECT_EQ(portrait->get_node("head")->get("modulate").as_color(), engine::Color(0.4, 0.4, 0.4, 1));
}

TEST_F(HudTest, HealthBarFollowsThePlayersHealthSignal) {
    start_hud(false, [](Player& p) {
        p.max_health = 150;
        p.health = 120;
    });
    auto* bar = dynamic_cast<engine::Range*>(node("canvas/main_hud/bar_health"));
    // Maximum and value both come from the player at start. The maximum of 150 is above the values
    // used here, so the bar doesn't clip them.
    EXPECT_DOUBLE_EQ(bar->get_max(), 150);
    EXPECT_DOUBLE_EQ(bar->get_value(), 120);
    g()->player_health = 40;
    EXPECT_DOUBLE_EQ(bar->get_value(), 120) << "the bar follows nothing but the signal";
    // The signal is sent without arguments, so the 40 the bar then shows comes from the profile.
    // Code that changes the health must write the profile first and send the signal after.
    player->emit_signal("player_healthChanged");
    EXPECT_DOUBLE_EQ(bar->get_value(), 40);
}

TEST_F(HudTest, SwitchesShowAndHideTheirBlocks) {
    start_hud(false, [](Player& p) {
        p.show_hud = false;
        p.show_commands = true;
    });
    // Waits for the late start before looking, since those steps also place the inventory button
    // and must not bring it back while the HUD is switched off.
    settle();
    EXPECT_FALSE(shown("canvas/main_hud"));
    EXPECT_FALSE(shown("canvas/open_inventory"));
    EXPECT_TRUE(shown("canvas/command_rally"));
    EXPECT_TRUE(shown("canvas/command_hold"));
    // Brings back the main block, the hotbar and the inventory button together.
    hud->toggle_hud(true);
    EXPECT_TRUE(shown("canvas/main_hud"));
    EXPECT_TRUE(shown("canvas/hotbar_5"));
    EXPECT_TRUE(shown("canvas/open_inventory")) << "webbing 2 gives it a place";
    hud->toggle_currency(false);
    EXPECT_FALSE(shown("canvas/currency"));
    // Hides the whole canvas by way of the player, then shows it again by calling the HUD
    // directly; both routes must end at the same switch.
    player->ui_visible(false);
    EXPECT_FALSE(shown("canvas"));
    hud->ui_visible(true);
    EXPECT_TRUE(shown("canvas"));
}

TEST_F(HudTest, HurtFlashesTheScreen) {
    start_hud();
    hud->hurt();
    auto* anim = dynamic_cast<engine::AnimationPlayer*>(node("anim"));
    EXPECT_EQ(anim->get_current_animation(), "hurt");
    // One second outlasts the flash. An empty animation name means it has ended, and the alpha of
    // 0 that no tint is left over the screen.
    step_seconds(1.0);
    EXPECT_EQ(anim->get_current_animation(), "");
    EXPECT_DOUBLE_EQ(node("canvas/hurt_flash")->get("modulate").as_color().a, 0.0);
}

TEST_F(HudTest, RankRedrawsWhenTheSceneChangesIt) {
    start_hud();
    engine::Node* insignia = node("canvas/main_hud/rank/rank");
    EXPECT_EQ(insignia->get("texture").as_string(), "sprites/rank_14_soldier");
    // The rank is written to the profile and the redraw is then asked for by name. The picture
    // depends on the number: 14 gives the soldier's insignia and 9 the captain's.
    g()->player_rank = 9;
    hud->call("update_rank");
    EXPECT_EQ(insignia->get("texture").as_string(), "sprites/rank_9_captain");
}

// The player, its firearm, the hotbar and the scenes call these by name, after testing for them.
TEST_F(HudTest, EveryPushOperationAnswersByName) {
    start_hud();
    // Start-up output is dropped, so a line found at the end was printed by one of the calls
    // below.
    clear_lines();
    // Each method with the arguments its callers would pass. toggle_pause stands twice, so that a
    // pause set by the first call is not left on.
    const std::pair<const char*, engine::Array> calls[] = {
        {"toggle_hud", {true}},       {"ui_visible", {true}},          {"show_commands", {}},
        {"update_equipped", {"none"}}, {"update_weapons", {"primary", "krag"}}, {"chamber_content", {1}},
        {"magazine_content", {3}},    {"reset_ammo_ui", {}},           {"update_inventory", {}},
        {"clear_hotbar", {}},         {"hurt", {}},                    {"process_hearts", {2}},
        {"toggle_wheel", {false}},    {"update_rank", {}},             {"toggle_currency", {true}},
        {"toggle_pause", {}},         {"toggle_pause", {}},
    };
    for (const auto& [method, args] : calls) {
        EXPECT_TRUE(hud->has_method(method)) << method;
        hud->callv(method, args);
    }
    // The message after << is built on failure alone, so front() isn't reached while the list is
    // empty.
    EXPECT_TRUE(lines().empty()) << lines().front();
    EXPECT_EQ(tree().get_first_node_in_group("ui_hud_main"), hud);
}

/// Stands in for the inventory panel: remembers what it was handed.
class PanelProbe : public engine::CanvasItem {
    GCLASS(PanelProbe, engine::CanvasItem)
public:
    // One dictionary for each call, so a test can check both how often the panel was handed the
    // inventory and what was in it.
    std::vector<engine::Dictionary> handed;
    void update_slots(const engine::Dictionary& inventory) { handed.push_back(inventory); }
    static void bind(engine::Binder<PanelProbe>& b) { BIND_METHOD(b, update_slots); }
};

TEST_F(HudTest, InventoryChangesReachThePanel) {
    start_hud();
    engine::Node* canvas = node("canvas");
    // Puts the probe in the real panel's place under the same name, which is how the HUD will find
    // it. The old node goes first, to free the name.
    engine::Node* placeholder = canvas->get_node("inventory");
    canvas->remove_child(placeholder);
    delete placeholder;
    auto* panel = new PanelProbe();
    panel->set_name("inventory");
    // Hidden before it joins the canvas, so that being visible at the end can be put down to the
    // key press.
    panel->hide();
    canvas->add_child(panel);
    player->inventory["ammo_light"] = 12;
    hud->update_inventory();
    // Exactly one hand-over is expected, and it must carry the new entry of 12. This is an ASSERT
    // because the next line reads element 0.
    ASSERT_EQ(panel->handed.size(), 1u);
    EXPECT_EQ(panel->handed[0].get("ammo_light", 0), 12);
    press("action_n");
    step();
    EXPECT_TRUE(panel->is_visible());
}

// No player, or a player of an earlier kind without lives, webbing, outfit or names.
TEST_F(HudTest, HudWithoutAPlayerOrItsMembersIsHarmless) {
    // The ordinary HUD is started for the scene it brings along; the HUDs under test are added
    // beside it.
    start_hud();
    auto* bare = new engine::Node2D();
    tree().get_current_scene()->add_child(bare);
    // The casts give both entries the type Node*, which the loop's list needs: first no player at
    // all, then a node with none of a player's members.
    for (engine::Node* body : {static_cast<engine::Node*>(nullptr), static_cast<engine::Node*>(bare)}) {
        auto* lone = dynamic_cast<Hud*>(engine::instantiate_scene("ui/hud"));
        ASSERT_TRUE(lone);
        // Set before the HUD joins the tree, so that its start-up already meets this body.
        lone->player = body;
        clear_lines();
        tree().get_current_scene()->add_child(lone);
        // Runs past the late start too, since the webbing, the name and the outfit are looked up
        // there as well and must cope with a body that lacks them.
        settle();
        EXPECT_EQ(lone->used_webbing, "");
        EXPECT_FALSE(lone->get_node("canvas/open_inventory")->get("visible").booleanize());
        EXPECT_FALSE(lone->get_node("canvas/main_hud/name")->get("visible").booleanize());
        lone->update_inventory();
        // The handlers are called directly, as a press would call them, and must do without a
        // player to pass the request to.
        lone->_on_outer_pressed(1);
        lone->_on_command_rally_command_pressed();
        EXPECT_TRUE(lines().empty()) << (body ? "bare player: " : "no player: ") << lines().front();
    }
}

}  // namespace
}  // namespace game::testing

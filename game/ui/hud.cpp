/*
 * Shows the player's state by showing, hiding and filling nodes found by path, and turns buttons,
 * touch controls and two keys into input actions or calls on the player. Start-up has three
 * stages: _ready acts at once, calls deferred by method name follow, and finish_start renews
 * portrait, name and gold icon after LATE_START. Later changes arrive through the bound
 * operations, which look their nodes up anew, so the touch nodes freed at the start need no
 * bookkeeping. The inventory button depends on both used_webbing and blocks_shown, so
 * place_open_inventory has to run after a change to either.
 */
#include "game/ui/hud.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "engine/core/console.h"
#include "engine/input/input.h"
#include "engine/render/pictures.h"
#include "engine/scene/animation_player.h"
#include "engine/scene/node2d.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/label.h"
#include "engine/ui/range.h"
#include "engine/ui/texture_rect.h"
#include "game/script/audio.h"
#include "game/script/damageable.h"
#include "game/script/g.h"
#include "game/ui/used_webbing.h"

namespace game {

namespace {

using engine::Node;
using engine::Variant;
using engine::Vector2;

// Ends in a slash because node names are appended straight to it; toggle_hud means the panel
// itself and spells the path without one.
constexpr const char* MAIN = "canvas/main_hud/";
constexpr const char* CLICK_SOUND = "elements/sound_click";
// These words serve twice, as the weapon frames under MAIN and as the endings of the highlight_
// nodes, so the scene must use them in both places.
constexpr const char* WEAPON_SLOTS[] = {"primary", "secondary", "tertiary"};
constexpr const char* DEFAULT_PROFILE_NAME = "Kestoval Games";  // a name nobody chose

// Freed on desktops: the areas that keep touches on the controls from aiming, and the buttons.
constexpr const char* TOUCH_ONLY[] = {
    "canvas/blocker_pfp",      "canvas/blocker_items",  "canvas/blocker_left_right", "canvas/blocker_up_down",
    "canvas/blocker_stand",    "canvas/blocker_cams",   "canvas/blocker_interact",   "canvas/blocker_melee",
    "canvas/blocker_drop",     "canvas/blocker_kick",   "canvas/blocker_commands",   "canvas/arrow/up",
    "canvas/arrow/down",       "canvas/arrow/left",     "canvas/arrow/right",        "canvas/arrow/kick",
    "canvas/arrow/drop",       "canvas/arrow/walk",     "canvas/arrow/interact",     "canvas/arrow/cam_cycle",
};

// Where the open-inventory button goes, just after the last usable hotbar slot.
struct InventoryButtonPlace {
    // Compared with the single character of used_webbing, so this is the character '3', not the
    // number 3.
    char digit;
    double desktop_x;  // the desktop keeps the button's y
    Vector2 phone;
};
// With the webbing digit 3 the button sits at x 330 on a desktop and at (830, 34) on a phone. A
// digit outside 1 to 5 matches no row, which hides the button.
constexpr InventoryButtonPlace INVENTORY_BUTTON_PLACES[] = {
    {'1', 121, {621, 34}}, {'2', 226, {726, 34}}, {'3', 330, {830, 34}},
    {'4', 436, {936, 34}}, {'5', 539, {1039, 34}},
};

constexpr double ARROWS_INVERTED_X = 1376;
// The hover handlers assign these scales outright instead of multiplying, so a repeated enter or a
// missed exit cannot make an icon grow step by step.
constexpr double WHEEL_ICON_SCALE = 0.14, WHEEL_ICON_HOVER_SCALE = 0.16;
constexpr double ORDER_ICON_SCALE = 2.5, ORDER_ICON_HOVER_SCALE = 3.0;

// Builds the name of a counted node: the stem heart with 3 gives heart3. Callers count from 1.
std::string numbered(const char* stem, int n) { return stem + std::to_string(n); }

}  // namespace

REGISTER_CLASS(Hud, "ui/hud")

void Hud::bind(engine::Binder<Hud>& b) {
    BIND_SETTING(b, player, engine::Handle<Node>());
    BIND_SETTING(b, hotbar_buttons, engine::Array());
    BIND_SETTING(b, used_webbing, "");

    BIND_METHOD(b, toggle_hud);
    BIND_METHOD(b, ui_visible);
    BIND_METHOD(b, show_commands);
    BIND_METHOD(b, update_equipped);
    BIND_METHOD(b, update_weapons);
    BIND_METHOD(b, chamber_content);
    BIND_METHOD(b, magazine_content);
    BIND_METHOD(b, reset_ammo_ui);
    BIND_METHOD(b, update_inventory);
    BIND_METHOD(b, clear_hotbar);
    BIND_METHOD(b, hurt);
    BIND_METHOD(b, process_hearts);
    BIND_METHOD(b, toggle_wheel);
    BIND_METHOD(b, update_rank);
    BIND_METHOD(b, toggle_currency);
    BIND_METHOD(b, toggle_pause);

    // Several of these run through call_deferred under their string names, so renaming one means
    // changing its string at the call as well.
    BIND_METHOD(b, player_heart);
    BIND_METHOD(b, process_used_webbing);
    BIND_METHOD(b, place_open_inventory);
    BIND_METHOD(b, adjust_touch_hotbar);
    BIND_METHOD(b, is_it_mobile);
    BIND_METHOD(b, mobile_mode);
    BIND_METHOD(b, game_mode);
    BIND_METHOD(b, update_pfp);
    BIND_METHOD(b, update_name);
    BIND_METHOD(b, invert_arrow);

    BIND_METHOD(b, _on_player_player_health_changed);
    BIND_METHOD(b, _on_touch_pressed);
    BIND_METHOD(b, _on_touch_released);
    BIND_METHOD(b, _on_drop_pressed);
    BIND_METHOD(b, _on_drop_released);
    BIND_METHOD(b, _on_pause_button_pressed);
    BIND_METHOD(b, _on_open_inventory_pressed);
    BIND_METHOD(b, _on_invert_pressed);
    BIND_METHOD(b, _on_command_rally_command_pressed);
    BIND_METHOD(b, _on_command_hold_command_pressed);
    BIND_METHOD(b, _on_outer_pressed);
    BIND_METHOD(b, _on_outer_mouse_entered);
    BIND_METHOD(b, _on_outer_mouse_exited);
    BIND_METHOD(b, _on_commands_mouse_entered);
    BIND_METHOD(b, _on_commands_mouse_exited);
}

// ---------------------------------------------------------------- lifecycle

void Hud::_ready() {
    call_deferred("player_heart");
    process_used_webbing();
    const G* g = G::of(this);
    // The profile's name stands in until update_name runs, and it stays if the character turns out
    // to have no name of its own.
    if (auto* name = get_node_as<engine::Label>(std::string(MAIN) + "name"); name && g)
        name->set_text(g->player_name);
    if (Node* body = player.get()) {
        // The bar starts at the health the player is about to give the profile.
        if (auto* bar = get_node_as<engine::Range>(std::string(MAIN) + "bar_health")) {
            // The maximum goes in before the value, so the health is not measured against the
            // bar's earlier maximum. A member the player lacks leaves that side of the bar as it
            // was.
            if (body->has_member("max_health"))
                bar->set_max(body->get("max_health").as_float());
            if (body->has_member("health"))
                bar->set_value(body->get("health").as_float());
        }
    }
    is_it_mobile();
    call_deferred("game_mode");
    finish_start();
}

// The portrait and the name wait until the outfit has settled the look.
engine::Task Hud::finish_start() {
    // Control returns to _ready at this point; the calls below are queued about 0.1 s later.
    co_await engine::wait(this, LATE_START);
    call_deferred("update_pfp");
    call_deferred("update_name");
    call_deferred("place_open_inventory");
    // A scene setter that started after the HUD has written its game mode by now.
    call_deferred("game_mode");
}

// Runs also while the tree is paused: the pause key must resume the game.
void Hud::_process(double) {
    const engine::Input& input = engine::Input::get();
    // True only for the frame of the press, so holding the key does not flip the pause again and
    // again.
    if (input.is_action_just_pressed("action_esc")) {
        click();
        toggle_pause();
    }
    if (input.is_action_just_pressed("action_n")) {
        click();
        toggle_inventory();
    }
}

// ---------------------------------------------------------------- pushed by others

void Hud::toggle_hud(bool shown) {
    // Must be stored before the button is placed, because place_open_inventory reads it to decide
    // visibility.
    blocks_shown = shown;
    place_open_inventory();  // shown only where the webbing gives it a place
    for (int i = 1; i <= HOTBAR_SLOTS; ++i)
        set_shown(numbered("canvas/hotbar_", i), shown);
    set_shown("canvas/main_hud", shown);
}

// Switches the canvas as a whole and leaves blocks_shown alone, so parts that toggle_hud has
// hidden are still hidden when the canvas comes back.
void Hud::ui_visible(bool shown) { set_shown("canvas", shown); }

void Hud::show_commands() {
    set_shown("canvas/command_rally", true);
    set_shown("canvas/command_hold", true);
}

// Puts out the three highlights first, so at most one slot is lit afterwards. The type is used as
// the ending of a node name: primary lights highlight_primary, and a word without such a node
// lights nothing.
void Hud::update_equipped(const std::string& type) {
    for (const char* slot : WEAPON_SLOTS)
        set_shown(std::string(MAIN) + "highlight_" + slot, false);
    // Nothing drawn ends here, before clear_hotbar, so a highlighted hotbar slot keeps its mark.
    // Drawing a weapon takes that mark away.
    if (type == "none")
        return;
    set_shown(std::string(MAIN) + "highlight_" + type, true);
    clear_hotbar();
}

// Shows either the weapon's picture or the slot's empty placeholder, never both. An empty id means
// an empty slot and passes without a warning; an id with no picture is warned about and then drawn
// as empty.
void Hud::update_weapons(const std::string& slot, const std::string& weapon_id) {
    Node* frame = get_node_or_null(std::string(MAIN) + slot + "/bg");
    auto* sprite = frame ? dynamic_cast<engine::TextureRect*>(frame->get_node_or_null("sprite")) : nullptr;
    auto* empty = frame ? dynamic_cast<engine::CanvasItem*>(frame->get_node_or_null("empty")) : nullptr;
    if (!sprite || !empty) {
        engine::console::warn("Invalid slot or structure missing for slot: " + slot);
        return;
    }
    const std::string picture = "sprites/weapon_" + weapon_id;
    const bool shown = !weapon_id.empty() && engine::pictures::exists(picture);
    if (!weapon_id.empty() && !shown)
        engine::console::warn("Texture not found: " + picture);
    sprite->set_texture(shown ? picture : std::string());
    sprite->set_visible(shown);
    empty->set_visible(!shown);
}

void Hud::chamber_content(int count) { set_shown("canvas/weapon/chamber", count > 0); }

void Hud::magazine_content(int count) {
    // Counts beyond the icons are cut to the range: 40 rounds light all 32 icons, and -1 lights
    // none.
    count = std::clamp(count, 0, MAGAZINE_ICONS);
    for (int n = 1; n <= MAGAZINE_ICONS; ++n)
        set_shown(numbered("canvas/weapon/magazine", n), n <= count);
}

void Hud::reset_ammo_ui() {
    chamber_content(0);
    magazine_content(0);
}

// Hands the player's whole record to the inventory panel, which orders it into slots and then
// fills the hotbar from them. The hotbar is therefore not updated from here directly.
void Hud::update_inventory() {
    if (Node* body = player.get(); body && body->has_member("inventory"))
        call_if_offered(get_node_or_null("canvas/inventory"), "update_slots", {body->get("inventory")});
}

// Removes only the highlights; the items shown in the slots stay.
void Hud::clear_hotbar() {
    for (int i = 1; i <= HOTBAR_SLOTS; ++i)
        call_if_offered(get_node_or_null(numbered("canvas/hotbar_", i)), "highlight", {false});
}

void Hud::hurt() {
    if (auto* anim = get_node_as<engine::AnimationPlayer>("anim"))
        anim->play("hurt");
}

// Hearts up to the number are shown and the rest hidden, so 3 shows heart1 to heart3. Zero or less
// hides them all, and more than HEARTS shows all five.
void Hud::process_hearts(int number) {
    for (int n = 1; n <= HEARTS; ++n)
        set_shown(std::string(MAIN) + numbered("heart", n), n <= number);
}

void Hud::toggle_wheel(bool shown) { set_shown("canvas/wheel", shown); }

void Hud::update_rank() { call_if_offered(get_node_or_null(std::string(MAIN) + "rank"), "rank_update"); }

void Hud::toggle_currency(bool shown) { set_shown("canvas/currency", shown); }

// Reads the state back from the tree instead of keeping a flag, so the pause menu agrees with it
// even if the pause was set elsewhere. The inventory panel's back button also comes through here
// to resume.
void Hud::toggle_pause() {
    engine::SceneTree* tree = get_tree();
    tree->set_pause(!tree->is_paused());
    set_shown("canvas/pause", tree->is_paused());
}

// ---------------------------------------------------------------- start-up steps

void Hud::player_heart() {
    if (Node* body = player.get(); body && body->has_member("lives"))
        process_hearts(body->get("lives").as_int());
}

// Takes the webbing digit from the player, or an empty string when there is none, which leaves the
// inventory button without a place. Without a player the digit set before is kept.
void Hud::process_used_webbing() {
    Node* body = player.get();
    if (!body)
        return;
    used_webbing = used_webbing_of(body).value_or("");
    call_deferred("place_open_inventory");
    if (on_phone())
        call_deferred("adjust_touch_hotbar", webbing_count(used_webbing));
}

// Depends only on used_webbing, blocks_shown and the platform, so it can be called again whenever
// one of them changes.
void Hud::place_open_inventory() {
    auto* button = get_node_as<engine::Control>("canvas/open_inventory");
    if (!button)
        return;
    // The length is tested first, so the first character is read only from a string that has
    // exactly one. An empty or longer string matches no row.
    const auto place = std::find_if(std::begin(INVENTORY_BUTTON_PLACES), std::end(INVENTORY_BUTTON_PLACES),
                                    [&](const auto& p) { return used_webbing.size() == 1 && used_webbing[0] == p.digit; });
    if (place == std::end(INVENTORY_BUTTON_PLACES)) {
        button->hide();
        return;
    }
    // A place alone is not enough: while toggle_hud has the blocks switched off the button is
    // positioned but stays hidden.
    button->set_visible(blocks_shown);
    button->set_position(on_phone() ? place->phone : Vector2(place->desktop_x, button->get_position().y));
}

// Frees the touch buttons past the usable slots: a count of 3 frees entries 3 and 4, the buttons
// of slots 4 and 5. Freed buttons do not come back, so a later call with a larger count restores
// nothing.
void Hud::adjust_touch_hotbar(int count) {
    // A negative count starts at 0, which keeps the index valid once it is converted to size_t.
    for (int i = std::max(count, 0); i < int(hotbar_buttons.size()); ++i) {
        const Variant& entry = hotbar_buttons[size_t(i)];
        // An entry may hold a path, resolved from the HUD, or the node itself.
        Node* button = entry.get_if<engine::NodePath>() ? get_node_or_null(entry.as_node_path()) : entry.as<Node>();
        if (button)
            button->queue_free();
    }
}

// Decides once which controls survive. A phone keeps the touch nodes and switches to its layout; a
// desktop frees them for good, so later code must expect those paths to be missing.
void Hud::is_it_mobile() {
    if (on_phone()) {
        call_deferred("mobile_mode");
        return;
    }
    for (const char* path : TOUCH_ONLY)
        if (Node* touch_only = get_node_or_null(path))
            touch_only->queue_free();
}

// Plays the animation that holds the phone layout, then hides the key hints on the weapon slots
// and the inventory button.
void Hud::mobile_mode() {
    if (auto* mode = get_node_as<engine::AnimationPlayer>("mode"))
        mode->play("mobile");
    for (const char* slot : WEAPON_SLOTS)
        set_shown(std::string(MAIN) + slot + "/bg/key", false);
    set_shown("canvas/open_inventory/key", false);
}

// Only ever shows the icon and never hides it, so the second run from finish_start can add an icon
// that the first was too early for, without undoing anything.
void Hud::game_mode() {
    const G* g = G::of(this);
    if (g && (g->game_mode == "frontlines" || g->game_mode == "with_gold"))
        set_shown(std::string(MAIN) + "gold_icon", true);
}

void Hud::update_pfp() {
    Node* body = player.get();
    Node* portrait = get_node_or_null(std::string(MAIN) + "pfp");
    if (!body || !portrait)
        return;
    // The look the outfit settled on (drawn at random, from the profile or from the player).
    Node* outfit = body->get_node_or_null("outfit");
    // The player itself serves as the look when it has no outfit child.
    Node* look = outfit ? outfit : body;
    // All four members are checked before any is read: the portrait is updated with a complete
    // look or left as it is.
    for (const char* member : {"equipped_hat", "equipped_hair", "equipped_top", "skin_shade"})
        if (!look->has_member(member))
            return;
    call_if_offered(portrait, "update_pfp",
                    {look->get("equipped_hat"), look->get("equipped_hair"), look->get("equipped_top"),
                     look->get("skin_shade").as_float()});
}

void Hud::update_name() {
    Node* body = player.get();
    auto* label = get_node_as<engine::Label>(std::string(MAIN) + "name");
    if (!body || !label || !body->has_member("character_name"))
        return;
    label->show();
    const std::string name = body->get("character_name").as_string();
    // An empty or default name does not replace the text that _ready took from the profile.
    if (!name.empty() && name != DEFAULT_PROFILE_NAME)
        label->set_text(name);
}

// Swaps between two exact positions, so comparing with 0.0 is reliable after the first call. From
// any other x the first call goes to 0.
void Hud::invert_arrow() {
    auto* zero = get_node_as<engine::Node2D>("canvas/arrow/zero");
    if (zero)
        zero->position.x = zero->position.x == 0.0 ? ARROWS_INVERTED_X : 0.0;
}

// ---------------------------------------------------------------- handlers

void Hud::_on_player_player_health_changed() {
    // Takes the health from the profile, whereas _ready took it from the player. Only the value
    // moves; the maximum set at the start stays.
    auto* bar = get_node_as<engine::Range>(std::string(MAIN) + "bar_health");
    if (const G* g = G::of(this); g && bar)
        bar->set_value(g->player_health);
}

// Touch buttons that stand for a key send its press and release through the whole input
// pipeline, so every handler hears them as it hears the key.
void Hud::_on_touch_pressed(const std::string& action) {
    click();
    engine::Input::get().push_event(std::make_shared<engine::InputEventAction>(action, true));
}

// Sends the matching release without a click, so one tap sounds once.
void Hud::_on_touch_released(const std::string& action) {
    engine::Input::get().push_event(std::make_shared<engine::InputEventAction>(action, false));
}

// Unlike the other touch buttons this sets the action's state directly instead of pushing an
// event. It stays pressed until _on_drop_released lets go.
void Hud::_on_drop_pressed() {
    click();
    engine::Input::get().action_press("action_q");
}

void Hud::_on_drop_released() { engine::Input::get().action_release("action_q"); }

void Hud::_on_pause_button_pressed() {
    click();
    toggle_pause();
}

void Hud::_on_open_inventory_pressed() {
    click();
    toggle_inventory();
}

void Hud::_on_invert_pressed() { invert_arrow(); }

void Hud::_on_command_rally_command_pressed() { order("command_rally"); }

void Hud::_on_command_hold_command_pressed() { order("command_hold"); }

// Entries 1 and 2 play an animation on the player, pray and jump. Any other entry only reports its
// number, so 3 gives the message "pressed 3".
void Hud::_on_outer_pressed(int entry) {
    Node* body = player.get();
    if (entry == 1 || entry == 2) {
        call_if_offered(body, "anim_play", {entry == 1 ? "pray" : "jump"});
        return;
    }
    if (G* g = G::of(this))
        g->message("pressed " + std::to_string(entry));
}

void Hud::_on_outer_mouse_entered(int entry) {
    if (auto* icon = get_node_as<engine::Node2D>(numbered("canvas/wheel/outer_", entry) + "/sprite2"))
        icon->scale = Vector2(WHEEL_ICON_HOVER_SCALE, WHEEL_ICON_HOVER_SCALE);
}

void Hud::_on_outer_mouse_exited(int entry) {
    if (auto* icon = get_node_as<engine::Node2D>(numbered("canvas/wheel/outer_", entry) + "/sprite2"))
        icon->scale = Vector2(WHEEL_ICON_SCALE, WHEEL_ICON_SCALE);
}

void Hud::_on_commands_mouse_entered(const std::string& icon) {
    if (auto* picture = get_node_as<engine::Control>("commands/" + icon))
        picture->scale = Vector2(ORDER_ICON_HOVER_SCALE, ORDER_ICON_HOVER_SCALE);
}

void Hud::_on_commands_mouse_exited(const std::string& icon) {
    if (auto* picture = get_node_as<engine::Control>("commands/" + icon))
        picture->scale = Vector2(ORDER_ICON_SCALE, ORDER_ICON_SCALE);
}

// ---------------------------------------------------------------- private

void Hud::click() {
    engine::SceneTree* tree = get_tree();
    Node* audio = tree ? tree->get_root()->get_node_or_null("audio") : nullptr;
    call_if_offered(audio, "sound", {CLICK_SOUND, get_global_position()});
}

// Flips the flag the panel holds at that moment, because the panel also hides itself through its
// back button.
void Hud::toggle_inventory() {
    if (Node* panel = get_node_or_null("canvas/inventory"))
        panel->set("visible", !panel->get("visible").booleanize());
}

// The command is the name of the player's method, so it has to match that method exactly.
void Hud::order(const char* command) {
    click();
    call_if_offered(player.get(), command);
}

// Sets visibility as a property by name, so it serves canvas layers as well as controls. A path
// with no node is passed over silently, which callers rely on for parts a scene leaves out or a
// desktop has freed.
void Hud::set_shown(const std::string& path, bool shown) {
    if (Node* node = get_node_or_null(path))
        node->set("visible", shown);
}

// Without the global node the HUD counts as running on a desktop.
bool Hud::on_phone() const {
    const G* g = G::of(this);
    return g && g->is_mobile;
}

}  // namespace game

/*
 * Links an item to a key and to the player's hand. `_ready` writes the key hint, queues the search
 * for the player and empties the slot, which the `set_item` methods fill later. A key press goes
 * from `_input` to `select`, which takes the item in hand or puts it away and moves the highlight.
 * Drops are passed to the inventory slot of the same number and are not stored here.
 */
#include "game/ui/hotbar_slot.h"

#include <cctype>

#include "engine/input/input_event.h"
#include "engine/physics/character_body_2d.h"
#include "engine/ui/label.h"
#include "game/script/damageable.h"
#include "game/script/g.h"

namespace game {

namespace {
constexpr const char* MISSING_ICON = "hotbar: Item icon not found: ";
constexpr const char* ICON_NOT_CONTROL = "hotbar: Loaded icon is not a Control";
constexpr const char* NAME_PREFIX = "hotbar_";
}  // namespace

REGISTER_CLASS(HotbarSlot, "ui/hotbar_slot")

void HotbarSlot::bind(engine::Binder<HotbarSlot>& b) {
    BIND_SETTING(b, player, engine::Handle<engine::Node>());
    BIND_SETTING(b, key, "");
    BIND_SETTING(b, hud_main, engine::Handle<engine::Node>());
    BIND_METHOD(b, set_item);
    BIND_METHOD(b, set_item_with_quantity);
    BIND_METHOD(b, clear_item);
    BIND_METHOD(b, highlight);
    BIND_METHOD(b, select);
    BIND_METHOD(b, _find_player);
}

void HotbarSlot::_ready() {
    if (auto* hint = get_node_as<engine::Label>("key")) {
        const G* g = G::of(this);
        if (g && g->is_mobile) {
            hint->hide();
        } else {
            std::string shown = key;
            if (!shown.empty())
                shown[0] = char(std::toupper(static_cast<unsigned char>(shown[0])));
            hint->set_text(shown);
        }
    }
    call_deferred("_find_player");
    clear_item();
}

void HotbarSlot::_find_player() {
    // Climbs from the parent upwards and takes the nearest character body. If there is none,
    // `player` keeps the value it was set to.
    for (engine::Node* n = get_parent(); n; n = n->get_parent())
        if (dynamic_cast<engine::CharacterBody2D*>(n)) {
            player = n;
            return;
        }
}

void HotbarSlot::_input(const engine::InputEvent& event) {
    engine::Node* p = player.get();
    // The key "z" listens for "action_z". The order of the tests matters: `p` must be checked
    // before its `input` is read. While `input` is false the key does nothing.
    if (key.empty() || !event.is_action_pressed("action_" + key) || !p || !p->get("input").booleanize())
        return;
    select();
}

void HotbarSlot::set_item(const std::string& name) {
    // A missing icon keeps the name: the key still takes the item.
    item_name = name;
    // Comes before the check for an empty name, so that clearing the slot also removes the old
    // icon.
    free_icon();
    if (name.empty()) {
        show_count(0);
        return;
    }
    // The new icon belongs to this method until `add_child` takes it, so without a holder it must
    // be deleted here. If no icon was made, deleting null does nothing.
    if (engine::Control* icon = make_icon(name, MISSING_ICON, ICON_NOT_CONTROL); icon && holder())
        holder()->add_child(icon);
    else
        delete icon;
}

void HotbarSlot::set_item_with_quantity(const std::string& name, int quantity) {
    set_item(name);
    // Follows `set_item`, which sets the count to 0 for an empty name and would undo an earlier
    // call.
    show_count(quantity);
}

void HotbarSlot::clear_item() { set_item(""); }

void HotbarSlot::highlight(bool on) {
    if (auto* mark = get_node_as<engine::CanvasItem>("highlight"))
        mark->set_visible(on);
    // Switching off ends here, which also stops the recursion: the siblings below are called with
    // false and never reach their own loop.
    if (!on || !get_parent())
        return;
    for (engine::Node* sibling : get_parent()->get_children())
        if (sibling != this && sibling->get_name().rfind(NAME_PREFIX, 0) == 0)
            call_if_offered(sibling, "highlight", {false});
}

void HotbarSlot::select() {
    engine::Node* p = player.get();
    if (!p)
        return;
    // The held item is recognised by its name. Putting it away returns early, so
    // `current_item_slot` and the HUD stay as they were.
    if (has_item() && p->get("item_held_name").as_string() == item_name) {
        call_if_offered(p, "clear_hand");  // the same key puts the item away
        highlight(false);
        return;
    }
    // The hand is emptied and any equipped thing taken off before the new item appears. An empty
    // slot comes this way too: it spawns nothing but still takes the highlight.
    call_if_offered(p, "clear_hand");
    if (!p->get("equipped").as_string().empty())
        call_if_offered(p, "unequip");
    if (has_item()) {
        call_if_offered(p, "spawn_item", {item_name, true});
        p->set("holding_item", true);
        // The next press compares against this name; without it, that press would spawn the item
        // again instead of putting it away.
        p->set("item_held_name", item_name);
    }
    highlight(true);
    p->set("current_item_slot", this);
    call_if_offered(hud_main.get(), "update_equipped", {"none"});
}

ItemIconSlot* HotbarSlot::inventory_slot() const {
    const std::string& name = get_name();
    if (!get_parent() || name.rfind(NAME_PREFIX, 0) != 0)
        return nullptr;
    // What follows the prefix is the number: `hotbar_3` gives "3" and so leads to
    // `inventory_slot3`. A name without the prefix has already returned null.
    const std::string number = name.substr(std::string(NAME_PREFIX).size());
    return get_parent()->get_node_as<ItemIconSlot>("inventory/slots/inventory_slot" + number);
}

bool HotbarSlot::_can_drop_data(const engine::Vector2& at, const engine::Variant& data) {
    ItemIconSlot* slot = inventory_slot();
    // The inventory slot decides, so both places accept the same items; without such a slot the
    // drop is refused.
    return slot && slot->_can_drop_data(at, data);
}

void HotbarSlot::_drop_data(const engine::Vector2& at, const engine::Variant& data) {
    if (ItemIconSlot* slot = inventory_slot())
        slot->_drop_data(at, data);
}

}  // namespace game

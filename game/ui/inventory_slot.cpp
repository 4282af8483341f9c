/*
 * Keeps an item's name, icon and count in step and trades them with another slot by drag and drop.
 * Setting an item first clears the old one, so a failed change leaves no mixture behind. A drag
 * hands out a payload with the item's name and the slot itself; the receiving slot checks it,
 * swaps the contents of both and then tells the node two levels up, so that the order and the
 * hotbar follow.
 */
#include "game/ui/inventory_slot.h"

#include "engine/input/input_event.h"
#include "game/script/damageable.h"

namespace game {

namespace {
constexpr const char* MISSING_ICON = "Item icon not found: ";
constexpr const char* ICON_NOT_CONTROL = "Icon scene must be a Control";
}  // namespace

REGISTER_CLASS(InventorySlot, "ui/inventory_slot")

void InventorySlot::bind(engine::Binder<InventorySlot>& b) {
    BIND_SETTING(b, item_icon_scene, "");
    BIND_SETTING(b, unlocked, true);
    BIND_METHOD(b, set_unlocked);
    BIND_METHOD(b, set_item);
    BIND_METHOD(b, set_item_with_quantity);
    BIND_METHOD(b, clear_item);
}

void InventorySlot::_ready() {
    set_custom_minimum_size(engine::Vector2(ICON_WIDTH, ICON_HEIGHT));
    // Starts empty: an item name or count set before this point is dropped.
    clear_item();
}

void InventorySlot::set_unlocked(bool on) {
    unlocked = on;
    if (auto* lock = get_node_as<engine::CanvasItem>("lock"))
        lock->set_visible(!on);
}

void InventorySlot::set_item(const std::string& name) {
    if (name.empty()) {
        clear_item();
        return;
    }
    // The icon already fits, so it stays, and so does the count.
    if (name == item_name)
        return;
    clear_item();
    item_name = name;
    engine::Control* icon = make_icon(name, MISSING_ICON, ICON_NOT_CONTROL);
    // Either failure leaves the slot empty, name included. The icon is not in the tree yet, so it
    // is deleted here.
    if (!icon || !holder()) {
        delete icon;
        clear_item();
        return;
    }
    item_icon_scene = icon_scene_of(name);
    icon->set_custom_minimum_size(engine::Vector2(ICON_WIDTH, ICON_HEIGHT));
    holder()->add_child(icon);
}

void InventorySlot::set_item_with_quantity(const std::string& name, int quantity) {
    set_item(name);
    show_count(quantity);
}

void InventorySlot::clear_item() {
    free_icon();
    item_name.clear();
    item_icon_scene.clear();
    show_count(0);
}

engine::Variant InventorySlot::_get_drag_data(const engine::Vector2&) {
    if (!unlocked || !has_item())
        return engine::Variant();
    // The preview is a second icon, as the slot's own stays in `holder`; without one the payload
    // is still returned.
    if (engine::Control* preview = make_icon(item_name, MISSING_ICON, ICON_NOT_CONTROL)) {
        preview->set_custom_minimum_size(engine::Vector2(ICON_WIDTH, ICON_HEIGHT));
        set_drag_preview(preview);
    }
    engine::Dictionary payload;
    payload.set("item_name", item_name);
    payload.set("source_slot", this);
    return payload;
}

bool InventorySlot::_can_drop_data(const engine::Vector2&, const engine::Variant& data) {
    const engine::Dictionary payload = data.as_dictionary();
    return unlocked && payload.has("item_name") && payload.has("source_slot");
}

void InventorySlot::_drop_data(const engine::Vector2& at, const engine::Variant& data) {
    auto* source = data.as_dictionary().get("source_slot").as<InventorySlot>();
    if (!_can_drop_data(at, data) || !source || source == this)
        return;
    // Swap: this slot takes the dragged item and count, the source what this slot held.
    const std::string mine = item_name;
    // Name and count are copied before the next call overwrites them: with 2 ropes here and 5
    // shells in the source, this slot ends with 5 shells and the source with 2 ropes. An empty
    // `mine` clears the source.
    const int my_count = count;
    set_item_with_quantity(source->item_name, source->count);
    source->set_item_with_quantity(mine, my_count);
    engine::Node* panel = get_parent() ? get_parent()->get_parent() : nullptr;
    call_if_offered(panel, "update_slot_order");
    call_if_offered(panel, "sync_hotbar_from_slots");
}

void InventorySlot::_gui_input(const engine::InputEvent& event) {
    // A press on an item is the slot's own: nothing under the panel sees it.
    const auto* button = dynamic_cast<const engine::InputEventMouseButton*>(&event);
    if (button && button->pressed && button->button == engine::MouseButton::LEFT && has_item())
        accept_event();
}

}  // namespace game

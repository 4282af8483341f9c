#include "game/ui/inventory.h"

#include <algorithm>

#include "engine/scene/scene_tree.h"
#include "engine/ui/control.h"
#include "game/script/audio.h"
#include "game/script/damageable.h"
#include "game/script/service.h"
#include "game/ui/inventory_slot.h"
#include "game/ui/used_webbing.h"

namespace game {

namespace {
constexpr const char* CLICK = "elements/sound_click";

}  // namespace

REGISTER_CLASS(Inventory, "ui/inventory")

void Inventory::bind(engine::Binder<Inventory>& b) {
    BIND_SETTING(b, main_hud, engine::Handle<engine::Node>());
    BIND_SETTING(b, slot_item_order, engine::Array());
    BIND_SETTING(b, used_webbing, "");
    BIND_METHOD(b, update_slots);
    BIND_METHOD(b, update_slot_order);
    BIND_METHOD(b, sync_hotbar_from_slots);
    BIND_METHOD(b, webbing_limit);
    BIND_METHOD(b, process_used_webbing);
    BIND_METHOD(b, _on_back_pressed);
}

void Inventory::_ready() { call_deferred("webbing_limit"); }

void Inventory::_process(double) {
    // The limit applies the digit read one frame earlier.
    call_deferred("webbing_limit");
    call_deferred("process_used_webbing");
}

void Inventory::update_slots(const engine::Dictionary& inventory) {
    std::vector<InventorySlot*> usable;
    for (InventorySlot* slot : slots())
        if (slot->unlocked)
            usable.push_back(slot);
    // Kinds already shown keep their order and close up over gaps; new kinds follow in the order
    // they entered the record; what does not fit is shown nowhere until a slot frees up.
    for (const auto& [name, count] : inventory)
        if (!slot_item_order.has(name))
            slot_item_order.push_back(name);
    engine::Array kept;
    for (const engine::Variant& name : slot_item_order)
        if (inventory.has(name))
            kept.push_back(name);
    kept.resize(std::min(kept.size(), usable.size()));
    while (kept.size() < usable.size())
        kept.push_back("");
    slot_item_order = kept;
    for (size_t i = 0; i < usable.size(); ++i) {
        const engine::Variant& name = slot_item_order[i];
        if (inventory.has(name))
            usable[i]->set_item_with_quantity(name.as_string(), int(inventory.get(name).as_int()));
        else
            usable[i]->clear_item();
    }
    sync_hotbar_from_slots();
}

void Inventory::update_slot_order() {
    slot_item_order.clear();
    for (InventorySlot* slot : slots())
        slot_item_order.push_back(slot->item_name);
}

void Inventory::sync_hotbar_from_slots() {
    const std::vector<InventorySlot*> shown = slots();
    for (int i = 1; i <= std::min<int>(SLOTS, int(shown.size())); ++i) {
        engine::Node* hotbar = hotbar_slot(i);
        const InventorySlot* slot = shown[size_t(i - 1)];
        if (!hotbar)
            continue;
        if (slot->has_item())
            call_if_offered(hotbar, "set_item_with_quantity", {slot->item_name, slot->count});
        else
            call_if_offered(hotbar, "clear_item");
    }
}

void Inventory::webbing_limit() {
    const int pouches = webbing_count(used_webbing);
    bool changed = false;
    const std::vector<InventorySlot*> shown = slots();
    for (size_t i = 0; i < shown.size(); ++i) {
        const bool unlocked = int(i) + 1 <= pouches;
        changed = changed || shown[i]->unlocked != unlocked;
        shown[i]->set_unlocked(unlocked);
    }
    for (int i = 1; i <= SLOTS; ++i)
        if (auto* hotbar = dynamic_cast<engine::CanvasItem*>(hotbar_slot(i)))
            hotbar->set_visible(i <= pouches);
    // Pouches that open or close show the record again, so items given before the webbing was
    // read (at the very start) do not wait for the next change of the inventory to appear.
    engine::Node* p = player();
    if (changed && p && p->has_member("inventory"))
        update_slots(p->get("inventory"));
}

void Inventory::process_used_webbing() {
    // A player whose look has no usable webbing keeps the digit read before.
    if (std::optional<std::string> digit = used_webbing_of(player()))
        used_webbing = *digit;
}

void Inventory::_on_back_pressed() {
    if (Audio* audio = find_service<Audio>(this, "audio"))
        if (auto* back = get_node_as<engine::Control>("control/back"))
            audio->sound(CLICK, back->get_global_position());
    // While paused the pause menu is up: closing it through the HUD resumes the game with it.
    engine::SceneTree* tree = get_tree();
    if (tree && tree->is_paused()) {
        if (!call_if_offered(main_hud.get(), "toggle_pause"))
            tree->set_pause(false);
    }
    hide();
}

engine::Node* Inventory::player() const {
    engine::Node* hud = main_hud.get();
    return hud && hud->has_member("player") ? hud->get("player").as<engine::Node>() : nullptr;
}

std::vector<InventorySlot*> Inventory::slots() const {
    std::vector<InventorySlot*> out;
    if (engine::Node* box = get_node_or_null("slots"))
        for (engine::Node* child : box->get_children())
            if (auto* slot = dynamic_cast<InventorySlot*>(child))
                out.push_back(slot);
    return out;
}

engine::Node* Inventory::hotbar_slot(int number) const {
    return get_parent() ? get_parent()->get_node_or_null("hotbar_" + std::to_string(number)) : nullptr;
}

}  // namespace game

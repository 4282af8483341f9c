#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/core/variant.h"
#include "engine/render/canvas_layer.h"

namespace game {

class InventorySlot;

/// The inventory panel (`canvas/inventory` of the HUD): a larger view of the five pouch slots
/// (`slots/inventory_slot1` to `inventory_slot5`) where the player reorders items by drag and
/// drop; slots beyond the webbing are locked. It remembers the order of the slots itself (the
/// player's record is never reordered) and the hotbar beside it follows it.
class Inventory : public engine::CanvasLayer {
    GCLASS(Inventory, engine::CanvasLayer)

public:
    static constexpr int SLOTS = 5;

    engine::Handle<engine::Node> main_hud;
    engine::Array slot_item_order;  // item names of the usable slots, "" for a gap
    std::string used_webbing;       // the webbing digit, at most one character

    void _ready() override;
    void _process(double delta) override;

    /// Redraws the usable slots from the player's record (item name to count), then the hotbar.
    void update_slots(const engine::Dictionary& inventory);
    void update_slot_order();
    void sync_hotbar_from_slots();
    void webbing_limit();
    void process_used_webbing();
    void _on_back_pressed();

    static void bind(engine::Binder<Inventory>& b);

private:
    engine::Node* player() const;
    std::vector<InventorySlot*> slots() const;
    engine::Node* hotbar_slot(int number) const;
};

}  // namespace game

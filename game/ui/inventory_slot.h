#pragma once

#include "game/ui/item_icon_slot.h"

namespace game {

/// One of the five slots of the inventory panel: an item's icon and count, or a lock when the
/// player's webbing has no pouch for it. Items are dragged from one slot onto another, which
/// swaps the two.
class InventorySlot : public ItemIconSlot {
    GCLASS(InventorySlot, ItemIconSlot)

public:
    std::string item_icon_scene;  // the icon scene of the item; empty for an empty slot
    bool unlocked = true;

    void _ready() override;
    void set_unlocked(bool on);
    void set_item(const std::string& name);
    void set_item_with_quantity(const std::string& name, int quantity);
    void clear_item();

    engine::Variant _get_drag_data(const engine::Vector2& at) override;
    bool _can_drop_data(const engine::Vector2& at, const engine::Variant& data) override;
    void _drop_data(const engine::Vector2& at, const engine::Variant& data) override;
    void _gui_input(const engine::InputEvent& event) override;

    static void bind(engine::Binder<InventorySlot>& b);
};

}  // namespace game

#pragma once

#include <string>

#include "engine/core/handle.h"
#include "game/ui/item_icon_slot.h"

namespace game {

/// One of the five hotbar slots along the screen (`hotbar_1` to `hotbar_5`), bound to its key
/// ("z", "x", "c", "v", "b"): it mirrors the inventory slot of its number, and its key puts that
/// item into the player's hand, or puts it away again. An item dragged from the inventory panel
/// and dropped on it goes into the inventory slot of its number.
class HotbarSlot : public ItemIconSlot {
    GCLASS(HotbarSlot, ItemIconSlot)

public:
    engine::Handle<engine::Node> player;
    std::string key;
    engine::Handle<engine::Node> hud_main;

    void _ready() override;
    void _input(const engine::InputEvent& event) override;
    void set_item(const std::string& name);
    void set_item_with_quantity(const std::string& name, int quantity);
    void clear_item();
    void highlight(bool on);
    /// What the slot's key does: takes its item into the player's hand, or puts it away.
    void select();
    void _find_player();

    bool _can_drop_data(const engine::Vector2& at, const engine::Variant& data) override;
    void _drop_data(const engine::Vector2& at, const engine::Variant& data) override;

    static void bind(engine::Binder<HotbarSlot>& b);

private:
    /// The inventory slot of the same number, in the panel beside the hotbar; none.
    ItemIconSlot* inventory_slot() const;
};

}  // namespace game

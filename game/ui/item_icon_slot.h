#pragma once

#include <string>

#include "engine/ui/control.h"

namespace game {

/// What the inventory and hotbar slots share: an item's icon in the child `holder` and its count,
/// kept in the slot and drawn as text by the label `quantity`.
class ItemIconSlot : public engine::Control {
    GCLASS(ItemIconSlot, engine::Control)

public:
    static constexpr double ICON_WIDTH = 120.0, ICON_HEIGHT = 72.0;  // px: also a slot's least size

    std::string item_name;  // empty for an empty slot
    int count = 0;

    const std::string& get_item_name() const { return item_name; }
    bool has_item() const { return !item_name.empty(); }
    /// Shows `count` (or nothing for an empty slot) in the count label.
    void show_count(int shown);

    /// A new instance of the icon scene of `name`; none, with `missing` (followed by the scene) or
    /// `not_control` printed as an error, when there is no such scene or its root is no control.
    static engine::Control* make_icon(const std::string& name, const std::string& missing,
                                      const std::string& not_control);
    static std::string icon_scene_of(const std::string& name) { return "elements/item_icon_" + name; }

    static void bind(engine::Binder<ItemIconSlot>& b);

protected:
    void free_icon();
    engine::Node* holder() const { return get_node_or_null("holder"); }
};

}  // namespace game

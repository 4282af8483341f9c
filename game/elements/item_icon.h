#pragma once

#include <string>

#include "engine/ui/texture_rect.h"

namespace game {

/// The root of every item icon scene `elements/item_icon_<item name>`: the picture of the kind,
/// as the inventory and hotbar slots show it.
class ItemIcon : public engine::TextureRect {
    GCLASS(ItemIcon, engine::TextureRect)

public:
    std::string item_name = "item";
    int quantity = 0;

    static void bind(engine::Binder<ItemIcon>& b);
};

}  // namespace game

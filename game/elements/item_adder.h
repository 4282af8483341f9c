#pragma once

#include <string>

#include "engine/core/vector2.h"
#include "engine/scene/node2d.h"

namespace game {

/// An item adder (`elements/item_adder`): makes world items on request, for whatever drops
/// them (a fallen foe's loot, a bird's catch).
class ItemAdder : public engine::Node2D {
    GCLASS(ItemAdder, engine::Node2D)

public:
    std::string item_name;
    int quantity = 0;

    /// A world item of `name` (the adder's own `item_name` when empty) and `amount`, thrown
    /// up from world point `where` in the current scene; none without a scene.
    engine::Node* add_item(const std::string& name, int amount, engine::Vector2 where);

    static void bind(engine::Binder<ItemAdder>& b);
};

}  // namespace game

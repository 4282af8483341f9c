/*
 * Exposes a single method that passes its request on to `make_world_item`, handing over itself as
 * the node whose tree receives the item.
 */
#include "game/elements/item_adder.h"

#include "game/elements/item.h"

namespace game {

REGISTER_CLASS(ItemAdder, "elements/item_adder")

void ItemAdder::bind(engine::Binder<ItemAdder>& b) {
    BIND_SETTING(b, item_name, "");
    BIND_SETTING(b, quantity, 0);
    BIND_METHOD(b, add_item);
}

engine::Node* ItemAdder::add_item(const std::string& name, int amount, engine::Vector2 where) {
    return make_world_item(*this, name.empty() ? item_name : name, amount, where);
}

}  // namespace game

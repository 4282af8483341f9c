/*
 * Registers the icon node and its two settings, adding no behaviour.
 */
#include "game/elements/item_icon.h"

namespace game {

REGISTER_CLASS(ItemIcon, "elements/item_icon")

void ItemIcon::bind(engine::Binder<ItemIcon>& b) {
    BIND_SETTING(b, item_name, "item");
    BIND_SETTING(b, quantity, 0);
}

}  // namespace game

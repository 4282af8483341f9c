/*
 * Registers the item's settings and passes outline calls to free functions.
 */
#include "game/script/held_item.h"

#include "game/script/outline.h"

namespace game {

void HeldItem::bind(engine::Binder<HeldItem>& b) {
    BIND_SETTING(b, item_name, "");
    BIND_SETTING(b, held, false);
    BIND_METHOD(b, outline_show);
    BIND_METHOD(b, outline_hide);
}

// `game::` is needed: the bare name would find this member, which takes no arguments.
void HeldItem::outline_show() { game::outline_show(this, OUTLINE_WIDTH); }

void HeldItem::outline_hide() { game::outline_hide(this); }

}  // namespace game

/*
 * Registers the carried item with cannonBall as its default item_name.
 */
#include "game/elements/hold_items_noUse.h"

namespace game {

REGISTER_CLASS(HoldItemsNoUse, "elements/hold_items_noUse")

void HoldItemsNoUse::bind(engine::Binder<HoldItemsNoUse>& b) { BIND_SETTING(b, item_name, "cannonBall"); }

}  // namespace game

#pragma once

#include "game/script/held_item.h"

namespace game {

/// A held item that is only carried: using it leaves it in the hand.
class HoldItemsNoUse : public HeldItem {
    GCLASS(HoldItemsNoUse, HeldItem)

public:
    static void bind(engine::Binder<HoldItemsNoUse>& b);
};

}  // namespace game

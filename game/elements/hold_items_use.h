#pragma once

#include "game/script/held_item.h"

namespace game {

/// A held item that does something when used: it places its kind's object in the world where
/// the hand is, releases an animal on the player's side, or bandages the player holding it.
class HoldItemsUse : public HeldItem {
    GCLASS(HoldItemsUse, HeldItem)

public:
    void use();

    static void bind(engine::Binder<HoldItemsUse>& b);
};

}  // namespace game

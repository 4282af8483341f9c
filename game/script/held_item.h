#pragma once

#include <string>

#include "engine/physics/rigid_body_2d.h"

namespace game {

/// What every thing the player can carry in the hand offers: a rigid body with a sprite
/// `sprite`, its `item_name`, whether it is `held` (frozen in a hand) or lies in the world, where
/// the player's reach finds it (group `pickable`) and outlines the first in reach.
class HeldItem : public engine::RigidBody2D {
    GCLASS(HeldItem, engine::RigidBody2D)

public:
    static constexpr double OUTLINE_WIDTH = 2.0;  // px

    std::string item_name;
    bool held = false;

    void outline_show();
    void outline_hide();

    static void bind(engine::Binder<HeldItem>& b);
};

}  // namespace game

#pragma once

#include "engine/scene/node2d.h"

namespace game {

/// The tutorial's banana `elements/interactable_banana`: used once, the player declines it
/// ("Not today...") and the tutorial hears `banana_interacted`; then it is no longer usable.
class InteractableBanana : public engine::Node2D {
    GCLASS(InteractableBanana, engine::Node2D)

public:
    void show_interact_ui();
    void hide_interact_ui();
    void interacted();

    static void bind(engine::Binder<InteractableBanana>& b);
};

}  // namespace game

#pragma once

#include <string>

#include "engine/scene/node2d.h"

namespace game {

/// A generic interaction point `elements/dynamic_interact`: a usable object that only tells its
/// scene it was used (`interact_activated`); the mission decides what that does (open a shop,
/// give an item, end the mission). It stays usable.
class DynamicInteract : public engine::Node2D {
    GCLASS(DynamicInteract, engine::Node2D)

public:
    /// Texts for the prompt; an empty one leaves the prompt's own.
    std::string object_name;
    std::string action_name;

    void _ready() override;

    void show_interact_ui();
    void hide_interact_ui();
    void interacted();

    static void bind(engine::Binder<DynamicInteract>& b);
};

}  // namespace game

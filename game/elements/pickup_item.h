#pragma once

#include <string>

#include "engine/physics/rigid_body_2d.h"

namespace game {

/// A pickup object (`elements/pickup_item`): a loose body with a prompt that, used, turns into
/// the scene at `path` (a world item of its kind and quantity) just above where it lay. With
/// `straighten_interact` its prompt stays upright while the body tumbles. Firewood and coal
/// (`elements/fuel_wood`, `elements/fuel_coal`) are pickup objects.
class PickupItem : public engine::RigidBody2D {
    GCLASS(PickupItem, engine::RigidBody2D)

public:
    static constexpr double MAKE_RISE = 20.0;  // px above the object where its item appears

    std::string path = "elements/item";
    std::string audio_path;
    std::string item_name;
    int quantity = 1;
    bool straighten_interact = false;

    void _process(double delta) override;

    void show_interact_ui();
    void hide_interact_ui();
    void interacted();
    void make_item();

    static void bind(engine::Binder<PickupItem>& b);
};

}  // namespace game

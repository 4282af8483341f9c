#pragma once

#include <string>

#include "engine/physics/rigid_body_2d.h"
#include "engine/scene/task.h"

namespace game {

/// A spent case (`script/casing`): thrown out of a firearm's chamber backwards and up, spinning,
/// with a tinny clink; gone after a few seconds.
class Casing : public engine::RigidBody2D {
    GCLASS(Casing, engine::RigidBody2D)

public:
    static constexpr double LIFETIME = 7.0;                // s
    static constexpr double MIN_SPIN = 3.0, MAX_SPIN = 20.0;  // rad/s

    std::string facing = "right";  // the firearm's, written before the case enters the tree
    int minimum = 100;             // units/s along each axis
    int maximum = 300;

    void _ready() override;

    static void bind(engine::Binder<Casing>& b);

private:
    engine::Task remove_later();
};

}  // namespace game

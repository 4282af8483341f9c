#pragma once

#include <string>

#include "engine/physics/rigid_body_2d.h"
#include "engine/scene/task.h"

namespace game {

/// A small spike trap set in the ground (`elements/trap_spike`), placed by the player from the
/// hand or by a scene. A second after it lands its spikes come up ("in" on `anim`, which calls
/// `activate`); then the first person of another side whose part enters `damage_area` takes a
/// spike through a shin and bleeds, and the trap pops: it throws up earth and three broken spikes
/// and is gone a second later. Everyone struck in that same step is struck; it pops once.
class TrapSpike : public engine::RigidBody2D {
    GCLASS(TrapSpike, engine::RigidBody2D)

public:
    static constexpr double SET_TIME = 1.0;     // s before the spikes come up
    static constexpr double BLEED = 50.0;       // added to the victim's total and rate
    static constexpr double REMAINS_TIME = 1.0;  // s from the pop to its removal
    static constexpr int FRAGMENTS = 3;

    std::string team = "ally";
    bool activated = false;

    void _ready() override;

    void activate();
    void _on_damage_area_area_entered(engine::Node* area);

    static void bind(engine::Binder<TrapSpike>& b);

private:
    bool popping = false;

    engine::Task set_spikes();
    void pop();
};

}  // namespace game

#pragma once

#include "engine/physics/rigid_body_2d.h"

namespace game {

/// A bamboo barricade that soaks up blows until it breaks: every `damage` (bullets, blades, fire,
/// blows) cracks it and takes from its `health`; at 0 it breaks, once, at the end of the frame.
/// The player's folding barricade and the team barricade of a scene break each in their own way.
class BambooBarricade : public engine::RigidBody2D {
    GCLASS(BambooBarricade, engine::RigidBody2D)

public:
    static constexpr double CRACK_CHANCE = 0.25;

    double health = 450.0;

    void damage(double amount);

    static void bind(engine::Binder<BambooBarricade>& b);

protected:
    bool broken = false;

    virtual void break_apart() {}

private:
    void _break();
};

/// The player's folding bamboo barricade (`elements/barricade_bamboo`), set down from the hand:
/// it stands folded ("idle") until it lands (`land_checker`), then unfolds. Broken, it drops its
/// frame and bleeds splinters, and the rest is gone a second later.
class BarricadeBamboo : public BambooBarricade {
    GCLASS(BarricadeBamboo, BambooBarricade)

public:
    static constexpr double REMAINS_TIME = 1.0;  // s

    void _ready() override;

    void _on_land_checker_body_entered(engine::Node* body);

    static void bind(engine::Binder<BarricadeBamboo>& b);

protected:
    void break_apart() override;
};

}  // namespace game

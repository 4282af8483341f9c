#pragma once

#include <string>

#include "engine/physics/rigid_body_2d.h"
#include "game/script/pickup_motion.h"

namespace game {

/// A coin (`elements/coin`): a small rigid body thrown up as it enters the scene that bounces
/// and comes to rest, arms after a second, glides to a collector (group `coin_collector`) that
/// comes near, and adds its `amount` to the gold on touch, with the coin sound, which outlives
/// the coin. Its `decay` timer takes it away if nobody does. Makers set `amount` (the scene's
/// own value otherwise) and the position in the frame they add it.
class WorldCoin : public engine::RigidBody2D {
    GCLASS(WorldCoin, engine::RigidBody2D)

public:
    static constexpr double THROW_SIDEWAYS = 200.0;                   // px/s either way, at most
    static constexpr double THROW_UP_MIN = 300.0, THROW_UP_MAX = 400.0;  // px/s
    static constexpr double GLIDE_RISE = 50.0;                           // px above the collector's origin

    std::string coin_type = "gold";
    int amount = 0;
    bool pickable = false;

    void _ready() override;
    void _physics_process(double delta) override;

    /// Adds the coin's gold when it is armed and `body` collects coins; whether it did.
    bool collect(engine::Node* body);
    void _collected();
    void _on_obtain_body_entered(engine::Node* body);
    void _on_obtain_body_exited(engine::Node* body);
    void _on_magnet_body_entered(engine::Node* body);
    void _on_decay_timeout();

    static void bind(engine::Binder<WorldCoin>& b);

private:
    bool taken = false;
    PickupMotion motion;

    void armed();
    bool pull_to(engine::Node* body);
};

}  // namespace game

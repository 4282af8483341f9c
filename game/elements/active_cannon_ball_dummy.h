#pragma once

#include "engine/core/vector2.h"
#include "engine/physics/rigid_body_2d.h"

namespace game {

/// A hidden probe ball (`elements/active_cannon_ball_dummy`) that tells whoever fired it where a
/// shot would land: at its first contact, or once it has flown `max_flight_time`, it emits
/// `landed` once with {"reachable": within `tolerance` of `target_pos`, "distance": how far off}
/// and is freed at the end of the frame. Nothing in the game fires one yet.
class ActiveCannonBallDummy : public engine::RigidBody2D {
    GCLASS(ActiveCannonBallDummy, engine::RigidBody2D)

public:
    engine::Vector2 target_pos;   // global, set by whoever fires it
    double tolerance = 20.0;      // units
    double max_flight_time = 5.0;  // s
    double elapsed = 0.0;          // s
    bool resolved = false;

    void _physics_process(double delta) override;

    void _on_area_body_entered(engine::Node* body);
    void _on_area_area_entered(engine::Node* area);

    static void bind(engine::Binder<ActiveCannonBallDummy>& b);

private:
    void resolve();
};

}  // namespace game

#pragma once

#include "engine/physics/rigid_body_2d.h"
#include "engine/scene/task.h"

namespace game {

/// A fired explosive cannon ball (`elements/active_cannonBall`): it arms 0.1 s after it leaves
/// the muzzle and then bursts, leaving a cannon blast, at its next contact, when a blast reaches
/// it or when its fuse runs out. What it touched before arming is lost, since a contact is only
/// reported as it begins. Once burst it hides, stands still and is freed 1 s later.
class ActiveCannonBall : public engine::RigidBody2D {
    GCLASS(ActiveCannonBall, engine::RigidBody2D)

public:
    static constexpr double ARMING_TIME = 0.1;  // s
    static constexpr double REMAINS_TIME = 1.0;  // s the burst ball lingers before it is freed

    double fuse_time = 15.0;  // s from arming to the burst of a ball that met nothing
    bool armed = false;

    void _ready() override;

    /// The blast chain: bursts an armed ball; does nothing otherwise.
    void explode();

    void _on_area_body_entered(engine::Node* body);
    void _on_area_area_entered(engine::Node* area);

    static void bind(engine::Binder<ActiveCannonBall>& b);

private:
    engine::Task arm_after_launch();
};

}  // namespace game

#pragma once

#include "engine/physics/physics_world.h"
#include "engine/scene/node2d.h"

namespace engine {


/// Pins two bodies (`node_a`, `node_b`, paths from the joint) together at the joint's place;
/// `softness` lets them part springily; angular limits bound the bend (ragdoll joints).
class PinJoint2D : public Node2D {
    GCLASS(PinJoint2D, Node2D)
public:
    PinJoint2D() { set_physics_process_internal(true); }
    static void bind(Binder<PinJoint2D>& b);

    NodePath node_a, node_b;
    double softness = 0.0;
    bool disable_collision = true;
    bool angular_limit_enabled = false;
    double angular_limit_lower = 0.0;  // radians
    double angular_limit_upper = 0.0;

    /// Whether the two bodies are joined now (a joint goes with either body).
    bool is_joined() const;

    void _ready() override;
    void _exit_tree() override;

protected:
    void _internal_physics_process(double delta) override;

private:
    void join();
    JointId joint = -1;
    PhysicsWorld* world = nullptr;
};

}  // namespace engine

/*
 * Pins two collision objects together at this node's position. Joining is tried when the node is
 * ready and again on each physics tick while no joint exists, which covers bodies that appear late
 * and joints lost with a body.
 */
#include "engine/physics/pin_joint_2d.h"

#include "engine/core/console.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/physics/physics_server.h"

namespace engine {

REGISTER_CLASS(PinJoint2D, "PinJoint2D")

void PinJoint2D::bind(Binder<PinJoint2D>& b) {
    BIND_SETTING(b, node_a, NodePath());
    BIND_SETTING(b, node_b, NodePath());
    BIND_SETTING(b, softness, 0.0);
    BIND_SETTING(b, disable_collision, true);
    BIND_SETTING(b, angular_limit_enabled, false);
    BIND_SETTING(b, angular_limit_lower, 0.0);
    BIND_SETTING(b, angular_limit_upper, 0.0);
    BIND_METHOD(b, is_joined);
}

void PinJoint2D::_ready() { join(); }

bool PinJoint2D::is_joined() const { return world && world->has_joint(joint); }

void PinJoint2D::_internal_physics_process(double) {
    if (!is_joined()) join();
}

void PinJoint2D::join() {
    auto* a = dynamic_cast<CollisionObject2D*>(get_node_or_null(node_a));
    auto* b = dynamic_cast<CollisionObject2D*>(get_node_or_null(node_b));
    // A missing node or one of another type casts to null; nothing is changed then, and the next
    // tick tries again.
    if (!a || !b || !a->physics_world()) return;
    world = a->physics_world();
    joint = world->create_pin_joint(a->body_id(), b->body_id(), get_global_position(), softness, !disable_collision);
    world->set_joint_limits(joint, angular_limit_enabled, angular_limit_lower, angular_limit_upper);
}

void PinJoint2D::_exit_tree() {
    if (world) world->free_joint(joint);
    // Clearing both makes is_joined false, so a later tick can join afresh.
    joint = -1;
    world = nullptr;
}

}  // namespace engine

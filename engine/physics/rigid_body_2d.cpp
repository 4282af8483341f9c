/*
 * Joins a scene node to its rigid body in the physics world. Settings are plain fields, so changes
 * are found by comparing them with the `sent_` copies of what the world last got. Velocities,
 * freezing, impulses and forces go straight to the world when there is one; velocities and the
 * freeze flag are also kept here, for a body created later. In the other direction,
 * sync_from_world copies the simulated place back to the node.
 */
#include "engine/physics/rigid_body_2d.h"

#include <cstring>

namespace engine {

REGISTER_CLASS(RigidBody2D, "RigidBody2D")

void RigidBody2D::bind(Binder<RigidBody2D>& b) {
    BIND_SETTING(b, mass, 1.0);
    BIND_SETTING(b, gravity_scale, 1.0);
    BIND_SETTING(b, linear_damp, 0.0);
    BIND_SETTING(b, angular_damp, 0.0);
    BIND_SETTING(b, friction, 1.0);
    BIND_SETTING(b, bounce, 0.0);
    BIND_SETTING(b, can_sleep, true);
    BIND_SETTING(b, continuous_cd, false);
    BIND_SETTING(b, lock_rotation, false);
    BIND_SETTING(b, contact_monitor, false);
    BIND_SETTING(b, max_contacts_reported, 0);
    BIND_SETTING(b, freeze_mode, "static");
    b.property("freeze", &RigidBody2D::is_frozen, &RigidBody2D::set_freeze, false);
    b.property("linear_velocity", &RigidBody2D::get_linear_velocity, &RigidBody2D::set_linear_velocity, Vector2());
    b.property("angular_velocity", &RigidBody2D::get_angular_velocity, &RigidBody2D::set_angular_velocity, 0.0);
    b.property("sleeping", &RigidBody2D::is_sleeping, &RigidBody2D::set_sleeping, false);
    BIND_METHOD(b, apply_impulse, Vector2());
    BIND_METHOD(b, apply_central_impulse);
    BIND_METHOD(b, apply_force, Vector2());
    BIND_METHOD(b, apply_central_force);
    BIND_METHOD(b, apply_torque_impulse);
    BIND_METHOD(b, apply_torque);
    BIND_METHOD(b, get_colliding_bodies);
    BIND_METHOD(b, set_freeze);
    BIND_METHOD(b, is_frozen);
    BIND_METHOD(b, is_sleeping);
    BIND_METHOD(b, get_linear_velocity);
    BIND_METHOD(b, set_linear_velocity);
    BIND_METHOD(b, get_angular_velocity);
    BIND_METHOD(b, set_angular_velocity);
    BIND_SIGNAL(b, body_entered);
    BIND_SIGNAL(b, body_exited);
}

// Hands over all that was set before the body existed. The world must be there already, as its
// pointer is used unchecked.
void RigidBody2D::body_created() {
    update_params();
    PhysicsWorld& w = *physics_world();
    sent_freeze_mode = freeze_mode;
    w.set_frozen(body, freeze, freeze_kind());
    w.set_linear_velocity(body, pending_linear);
    w.set_angular_velocity(body, pending_angular);
}

FreezeMode RigidBody2D::freeze_kind() const {
    // Any text other than "kinematic" counts as static.
    return freeze_mode == "kinematic" ? FreezeMode::KINEMATIC : FreezeMode::STATIC;
}

RigidParams RigidBody2D::params() const {
    RigidParams p;
    p.mass = mass;
    p.gravity_scale = gravity_scale;
    p.linear_damp = linear_damp;
    p.angular_damp = angular_damp;
    p.friction = friction;
    p.bounce = bounce;
    p.can_sleep = can_sleep;
    p.continuous = continuous_cd;
    p.lock_rotation = lock_rotation;
    return p;
}

void RigidBody2D::update_params() {
    PhysicsWorld* w = physics_world();
    if (!w) return;
    // The copies record what the world has, so sync_settings stays quiet until a field changes
    // again.
    sent_params = params();
    sent_monitor = contact_monitor;
    sent_max_contacts = max_contacts_reported;
    w->set_rigid_params(body, sent_params);
    w->set_contact_monitor(body, contact_monitor, max_contacts_reported);
}

PhysicsWorld* RigidBody2D::world_now() {
    if (!physics_world()) return nullptr;
    sync_settings();
    return physics_world();
}

void RigidBody2D::sync_settings() {
    if (params() != sent_params || contact_monitor != sent_monitor || max_contacts_reported != sent_max_contacts) {
        update_params();
    }
    if (freeze_mode != sent_freeze_mode) {
        sent_freeze_mode = freeze_mode;
        // While the body is not frozen the new mode is only noted; set_freeze passes the current
        // one anyway.
        if (freeze) physics_world()->set_frozen(body, true, freeze_kind());
    }
}

Vector2 RigidBody2D::get_linear_velocity() const {
    const PhysicsWorld* w = physics_world();
    // With a world this is the simulated velocity, without one the value last set.
    return w ? w->get_linear_velocity(body) : pending_linear;
}

void RigidBody2D::set_linear_velocity(Vector2 v) {
    // Kept even when a world exists, because body_created reads it for the next body.
    pending_linear = v;
    if (PhysicsWorld* w = physics_world()) w->set_linear_velocity(body, v);
}

double RigidBody2D::get_angular_velocity() const {
    const PhysicsWorld* w = physics_world();
    return w ? w->get_angular_velocity(body) : pending_angular;
}

void RigidBody2D::set_angular_velocity(double v) {
    pending_angular = v;
    if (PhysicsWorld* w = physics_world()) w->set_angular_velocity(body, v);
}

void RigidBody2D::set_freeze(bool f) {
    freeze = f;
    if (PhysicsWorld* w = physics_world()) {
        // Comes before set_frozen, which on unfreezing puts the Box2D body at the place the world
        // holds for it.
        sync_to_world();
        w->set_frozen(body, f, freeze_kind());
    }
}

bool RigidBody2D::is_sleeping() const {
    const PhysicsWorld* w = physics_world();
    return w && w->is_sleeping(body);
}

void RigidBody2D::set_sleeping(bool s) {
    if (PhysicsWorld* w = physics_world()) w->set_sleeping(body, s);
}

void RigidBody2D::apply_impulse(Vector2 impulse, Vector2 position) {
    // world_now sends changed settings first, so setting `mass` and then pushing in the same step
    // uses the new mass. Without a world the push is dropped.
    if (PhysicsWorld* w = world_now()) w->apply_impulse(body, impulse, position);
}

void RigidBody2D::apply_central_impulse(Vector2 impulse) { apply_impulse(impulse); }

void RigidBody2D::apply_force(Vector2 force, Vector2 position) {
    if (PhysicsWorld* w = world_now()) w->apply_force(body, force, position);
}

void RigidBody2D::apply_central_force(Vector2 force) { apply_force(force); }

void RigidBody2D::apply_torque_impulse(double torque) {
    if (PhysicsWorld* w = world_now()) w->apply_torque_impulse(body, torque);
}

void RigidBody2D::apply_torque(double torque) {
    if (PhysicsWorld* w = world_now()) w->apply_torque(body, torque);
}

Array RigidBody2D::get_colliding_bodies() const {
    Array out;
    if (const PhysicsWorld* w = physics_world()) {
        for (ObjectID id : w->get_colliding_bodies(body)) out.push_back(Variant(id));
    }
    return out;
}

// Moves the node to where the simulation put the body. A frozen body is skipped, so its node keeps
// the place it was given.
void RigidBody2D::sync_from_world() {
    PhysicsWorld* w = physics_world();
    if (!w || freeze) return;
    const Transform2D xf = w->get_transform(body);
    // A body at rest (most spent cases on the ground) spares the angle and the sines.
    if (rest && std::memcmp(&rest->world, &xf, sizeof xf) == 0 && std::memcmp(&rest->synced, &synced, sizeof synced) == 0)
        return;
    // The simulation knows only position and rotation, so scale and skew come from the last synced
    // transform; otherwise a scaled node would lose its scale on the first step.
    const Transform2D now = Transform2D::from_parts(xf.origin, xf.get_rotation(), synced.get_scale(), synced.get_skew());
    if (now == synced) {
        // Remembers both inputs of this result, so the next call with the same two can stop before
        // the trigonometry.
        rest = Rest{xf, synced};
        return;
    }
    rest.reset();
    set_global_transform(now);
    // Read back from the node rather than taken from `now`, so later comparisons use what the node
    // itself reports.
    synced = get_global_transform();
}

}  // namespace engine

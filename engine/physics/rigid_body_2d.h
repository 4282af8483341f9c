#pragma once

#include <optional>

#include "engine/physics/collision_object_2d.h"

namespace engine {

/// A body simulated by Box2D: mass, gravity scale, velocities, impulses and forces, freezing,
/// sleeping and contact signals (body_entered / body_exited with contact_monitor).
class RigidBody2D : public CollisionObject2D {
    GCLASS(RigidBody2D, CollisionObject2D)
public:
    static void bind(Binder<RigidBody2D>& b);

    double mass = 1.0;
    double gravity_scale = 1.0;
    double linear_damp = 0.0;
    double angular_damp = 0.0;
    double friction = 1.0;
    double bounce = 0.0;
    bool can_sleep = true;
    bool continuous_cd = false;
    bool lock_rotation = false;
    bool contact_monitor = false;
    int max_contacts_reported = 0;
    /// "static" or "kinematic": what a frozen body is.
    std::string freeze_mode = "static";

    Vector2 get_linear_velocity() const;
    void set_linear_velocity(Vector2 v);
    double get_angular_velocity() const;
    void set_angular_velocity(double w);
    bool is_frozen() const { return freeze; }
    void set_freeze(bool f);
    bool is_sleeping() const;
    void set_sleeping(bool s);
    /// `position` is an offset from the body's origin, in world orientation.
    void apply_impulse(Vector2 impulse, Vector2 position = {});
    void apply_central_impulse(Vector2 impulse);
    void apply_force(Vector2 force, Vector2 position = {});
    void apply_central_force(Vector2 force);
    void apply_torque_impulse(double torque);
    void apply_torque(double torque);
    /// Bodies touching this one now (with contact_monitor).
    Array get_colliding_bodies() const;
    /// Passes the settings (mass, damping, ...) on to the world now; changed ones also go at the
    /// next step or move by themselves.
    void update_params();

    void sync_from_world() override;

protected:
    BodyMode body_mode() const override { return BodyMode::RIGID; }
    void body_created() override;
    void sync_settings() override;

private:
    RigidParams params() const;
    /// The world with this body's changed settings passed on (an impulse sees the new mass).
    PhysicsWorld* world_now();
    FreezeMode freeze_kind() const;
    RigidParams sent_params;
    bool sent_monitor = false;
    int sent_max_contacts = 0;
    std::string sent_freeze_mode;
    bool freeze = false;
    Vector2 pending_linear;
    double pending_angular = 0.0;
    // Where the world last held the body when the node already stood there, and the place the
    // node was synced to then: the same two again (to the bit) need no working out.
    struct Rest {
        Transform2D world, synced;
    };
    std::optional<Rest> rest;
};

}  // namespace engine

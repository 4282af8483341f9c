/*
 * Splits a shot into two stages: `fire` checks the turret's state, starts the animation and begins
 * the cooldown, and the animation's steps then make the projectile, flash and sound. Aiming is
 * split likewise, as `aim` stores a global point and the physics steps turn the barrel until it is
 * done. The table of ammunition decides what is launched, how it flies and what is heard.
 * `enabled` gates aiming, turning, firing and damage, and `destroy` clears it for good.
 */
#include "game/elements/vessel_gun.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/rng.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "game/elements/muzzle_smoke.h"
#include "game/script/audio.h"
#include "game/script/barrel_turn.h"
#include "game/script/bullet.h"
#include "game/script/damageable.h"
#include "game/script/place_in_scene.h"
#include "game/script/service.h"
#include "game/script/teams.h"

namespace game {

namespace {

constexpr const char* SMOKE_SCENE = "elements/muzzle_smoke";

struct Ammo {
    const char* type;
    const char* scene;  // what it fires
    const char* sound;  // what its shot sounds like; none: silent here
    bool pellet;        // a bullet on its own heading, not a rigid shot
};
constexpr Ammo AMMO[] = {
    {"explosive", "elements/team_cannonBall", "elements/sound_cannon", false},
    {"50", "elements/team_50", "elements/sound_new_rifle_fire", false},
    {"grape", "elements/bullet_shell", nullptr, true},
};

// An unknown name gives null: such a turret still animates, smokes and cools down, but launches
// nothing and makes no sound.
const Ammo* ammo_of(const std::string& type) {
    for (const Ammo& ammo : AMMO)
        if (type == ammo.type)
            return &ammo;
    return nullptr;
}

}  // namespace

REGISTER_CLASS(VesselGun, "elements/vessel_gun")

void VesselGun::bind(engine::Binder<VesselGun>& b) {
    BIND_SETTING(b, ammo_type, "explosive");
    BIND_SETTING(b, shot_speed, 6000.0);
    BIND_SETTING(b, angle, 0.0);
    BIND_SETTING(b, angle_speed, 2.0);
    BIND_SETTING(b, min_angle, -50.0);
    BIND_SETTING(b, max_angle, 19.0);
    BIND_SETTING(b, spawn_facingRight, true);
    BIND_SETTING(b, team, "ally");
    BIND_SETTING(b, cooldown, 3.0);
    BIND_SETTING(b, max_health, 100.0);
    BIND_SETTING(b, enabled, true);
    BIND_SETTING(b, ready_to_fire, true);
    BIND_SETTING(b, health, 100.0);
    BIND_SETTING(b, burning, false);
    BIND_SETTING(b, turning, false);
    BIND_SETTING(b, turn_target, engine::Vector2());
    BIND_METHOD(b, aim);
    BIND_METHOD(b, fire);
    BIND_METHOD(b, damage);
    BIND_METHOD(b, damage_by_artillery);
    BIND_METHOD(b, team_collision);
    BIND_METHOD(b, destroy);
    BIND_METHOD(b, add_projectile);
    BIND_METHOD(b, play_flash);
    BIND_METHOD(b, fire_sound);
    BIND_METHOD(b, barrel_angle);
}

void VesselGun::_ready() {
    health = max_health;
    if (engine::Node2D* b = barrel())
        b->rotation = engine::deg_to_rad(angle);
    // Taking the absolute value first makes the result negative whatever the sign was: 1.5 and
    // -1.5 both become -1.5, so a turret already mirrored in its scene is not flipped back.
    if (!spawn_facingRight)
        scale.x = -std::abs(scale.x);
    team_collision();
}

void VesselGun::_physics_process(double delta) {
    if (!turning || !enabled)
        return;
    // `turning` drops once the helper reports that it has finished, which ends the work until the
    // next `aim`. The target is a global point, so a turret on a moving ship keeps correcting
    // while it turns.
    if (engine::Node2D* b = barrel())
        turning = !turn_barrel_toward(*this, *b, turn_target, min_angle, max_angle, angle_speed, delta);
}

// ---- Operations ------------------------------------------------------------------------------

void VesselGun::aim(engine::Vector2 point) {
    if (!enabled)
        return;
    turn_target = point;
    turning = true;
}

// A call while cooling down is lost.
void VesselGun::fire() {
    if (!enabled || !ready_to_fire)
        return;
    // Cleared before the animation starts, so a second call in the same frame is refused. The
    // cooldown counts from this call, not from the moment the projectile leaves.
    ready_to_fire = false;
    call_if_offered(get_node_or_null("anim"), "play", {"fire"});
    cool_down();
}

void VesselGun::damage(double amount) {
    if (!enabled)
        return;
    health -= amount;
    if (health <= 0.0)
        destroy();
}

void VesselGun::damage_by_artillery(double amount) { damage(amount); }

void VesselGun::team_collision() {
    if (auto* hitbox = get_node_as<engine::CollisionObject2D>("hitbox"))
        teams::apply_team(*hitbox, teams::Role::VESSEL_HITBOX, team);
}

void VesselGun::destroy() {
    // Several hits can follow the lethal one; this check keeps the fire from being spawned and the
    // animation from being played again.
    if (!enabled)
        return;
    enabled = false;
    turning = false;
    if (engine::Node* spawner = get_node_or_null("fire_spawn"); spawner && !burning) {
        burning = true;
        call_if_offered(spawner, "spawn");
    }
    call_if_offered(get_node_or_null("anim"), "play", {"destroy"});
}

// ---- Steps of the "fire" animation -----------------------------------------------------------

void VesselGun::add_projectile() {
    auto* muzzle = get_node_as<engine::Node2D>("barrel/muzzle");
    if (muzzle)
        add_smoke(*muzzle);
    const Ammo* ammo = ammo_of(ammo_type);
    if (!ammo)
        return;
    // A turret without a muzzle marker fires from its own origin along its own x axis, and without
    // smoke.
    const engine::Node2D& from = muzzle ? *muzzle : *this;
    const engine::Vector2 at = from.get_global_position();
    // The muzzle's world direction carries the mirror: a left-facing turret fires to the left.
    const engine::Vector2 heading = from.get_global_transform().x.normalized();
    // A pellet gets its direction as an angle, and `shot_speed` plays no part. For an unrotated
    // turret facing left the heading is (-1, 0), an angle of half a turn.
    if (ammo->pellet) {
        launch_bullet(this, ammo->scene, {team, std::nullopt, at, heading.angle()});
        return;
    }
    engine::Node* shot = instantiate_if_present(ammo->scene);
    if (!shot)
        return;
    // The team is set before the shot is placed, so the shot already has its side when it enters
    // the scene.
    shot->set("team", team);
    auto* body = dynamic_cast<engine::RigidBody2D*>(shot);
    // The placing stands first in the condition because it must happen for every shot; testing
    // `body` first would leave a shot that is not a rigid body out of the scene.
    if (place_in_current_scene(this, shot, at) && body)
        body->set_linear_velocity(heading * shot_speed);
}

void VesselGun::play_flash() { call_if_offered(get_node_or_null("flash"), "play", {"flash"}); }

void VesselGun::fire_sound() {
    const Ammo* ammo = ammo_of(ammo_type);
    if (!ammo || !ammo->sound)
        return;
    if (auto* audio = find_service<Audio>(this, "audio"))
        audio->sound(ammo->sound, get_global_position());
}

// Read from the node, so it follows the barrel as it turns; without a barrel the starting angle is
// returned.
double VesselGun::barrel_angle() const {
    const engine::Node2D* b = barrel();
    return b ? engine::rad_to_deg(b->rotation) : angle;
}

// ---- Helpers ---------------------------------------------------------------------------------

engine::Node2D* VesselGun::barrel() const { return get_node_as<engine::Node2D>("barrel"); }

// At most one puff a shot, and none past the scene's share of smoke.
void VesselGun::add_smoke(const engine::Node2D& muzzle) {
    // The draw comes first, so the scene's smoke is checked only for shots that would make some:
    // 0.2 skips the puff, 0.6 goes on to the limit.
    if (engine::rng().randf() < SMOKE_SKIP || !MuzzleSmoke::can_spawn_in(get_tree(), MAX_SMOKE))
        return;
    place_in_current_scene(this, instantiate_if_present(SMOKE_SCENE), muzzle.get_global_position(),
                           muzzle.get_global_transform().x.angle());
}

engine::Task VesselGun::cool_down() {
    co_await engine::wait(this, cooldown, false);
    // Set even if the turret was destroyed meanwhile; `fire` tests `enabled` separately.
    ready_to_fire = true;
}

}  // namespace game

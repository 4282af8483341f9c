#pragma once

#include <string>

#include "engine/core/vector2.h"
#include "engine/scene/node2d.h"
#include "engine/scene/task.h"

namespace game {

/// A gun turret of a warship or a shore battery (`elements/vessel_gun`). It turns its `barrel`
/// toward a point within its limits, fires its calibre's shot from the marker `barrel/muzzle`
/// through its "fire" animation (which calls `add_projectile`, `play_flash` and `fire_sound`),
/// then cools down; its `hitbox` takes the other side's shots. Destroyed, it burns through its
/// child `fire_spawn` and no longer aims, fires nor counts for its ship. A turret that faces
/// left is mirrored as a whole (scale x -1), so its aim and its shots follow.
class VesselGun : public engine::Node2D {
    GCLASS(VesselGun, engine::Node2D)

public:
    static constexpr int MAX_SMOKE = 90;         // puffs in the scene beyond which a shot makes none
    static constexpr double SMOKE_SKIP = 0.3;    // chance that a shot makes no smoke

    std::string ammo_type = "explosive";  // "explosive", "50" or "grape"
    double shot_speed = 6000.0;           // units per second, given to rigid shots
    double angle = 0.0;                   // degrees: the barrel at start
    double angle_speed = 2.0;             // degrees per second
    double min_angle = -50.0;             // degrees, in the turret's own frame (y down: -50 is raised)
    double max_angle = 19.0;
    bool spawn_facingRight = true;
    std::string team = "ally";            // the listing ship's or battery's
    double cooldown = 3.0;                // s after a shot
    double max_health = 100.0;

    bool enabled = true;
    bool ready_to_fire = true;
    double health = 100.0;
    bool burning = false;
    bool turning = false;
    engine::Vector2 turn_target;          // global point of the last aim

    void _ready() override;
    void _physics_process(double delta) override;

    void aim(engine::Vector2 point);
    void fire();
    void damage(double amount);
    void damage_by_artillery(double amount);
    void team_collision();
    void destroy();

    // Steps of the "fire" animation.
    void add_projectile();
    void play_flash();
    void fire_sound();

    /// The barrel's angle in degrees, in the turret's own frame.
    double barrel_angle() const;

    static void bind(engine::Binder<VesselGun>& b);

private:
    engine::Node2D* barrel() const;
    void add_smoke(const engine::Node2D& muzzle);
    engine::Task cool_down();
};

}  // namespace game

#pragma once

#include <string>

#include "engine/core/variant.h"
#include "engine/physics/character_body_2d.h"
#include "game/script/volley.h"

namespace game {

/// A warship (`elements/vessel`, group `vessel`): a body that sails only to the right. The
/// player's own ship (`controllable`) follows the speed keys, turns its turrets toward the
/// pointer and fires them by calibre, and orders the `commandable` ships of its side to do the
/// same; every allied ship follows the speed keys. Enemy ships stand still and fire every turret
/// whenever their lookout ray `sprite/eyes` sees the other side. A ship sinks once, when its
/// health is spent or its last listed turret is gone, and then emits `vessel_destroyed`.
class Vessel : public engine::CharacterBody2D {
    GCLASS(Vessel, engine::CharacterBody2D)

public:
    double base_speed = 300.0;    // units per second while the forward key is held
    double accel_rate = 12.0;     // speed gained per 1/60 s
    double decel_natural = 0.1;   // speed lost per 1/60 s when coasting
    double decel_brake = 2.0;     // speed lost per 1/60 s when braking
    bool controllable = false;
    bool commandable = false;
    bool input = true;
    engine::Array guns_small, guns_medium, guns_large;
    engine::Array adders;         // what throws the wreck's debris
    std::string team = "ally";
    bool cam_stay = false;        // keep the camera on after sinking
    double max_health = 1000.0;
    double command_interval = 0.0;  // s between an enemy's lookouts; 0 draws one at start

    double speed = 0.0;           // units per second
    double target_speed = 0.0;
    bool braking = false;
    double health = 1000.0;
    bool enabled = true;          // afloat
    double lookout_clock = 0.0;   // s

    void _ready() override;
    void _physics_process(double delta) override;
    void _input(const engine::InputEvent& event) override;
    void _unhandled_input(const engine::InputEvent& event) override;

    void damage(double amount);
    void damage_by_artillery(double amount);
    void aim_all(engine::Vector2 point);
    void fire_small();
    void fire_medium();
    void fire_large();
    void fire_all();
    void command_aim();
    void command_fire_small();
    void command_fire_medium();
    void command_fire_large();
    void command_fire_all();
    void sync_gun_teams();
    void team_collision();
    void check_guns();
    void destroy();

    void _on_check_guns_timeout();

    static void bind(engine::Binder<Vessel>& b);

private:
    int guns_at_start = 0;
    bool destruction_due = false;

    engine::Array all_guns() const;
    bool sees_the_other_side() const;
    void keep_lookout(double delta);
    void steer(double delta);
    void read_speed_keys(const engine::InputEvent& event);
    void read_gun_keys(const engine::InputEvent& event);
    void volley(const engine::Array& listed, VolleyPace pace);
    void look_past_own_ship();
    void switch_camera_off();
    /// This ship and the commandable ships of its side.
    template <class F>
    void for_commanded(F&& order);
};

}  // namespace game

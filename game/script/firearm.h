#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/scene/node2d.h"
#include "engine/scene/task.h"

namespace game {

/// What a firearm's smoke puff looks like: handed to `elements/muzzle_smoke` on every shot.
struct SmokeLook {
    double initial_alpha = 1.0;
    double end_radius = 300.0;
    double fade_lifetime = 8.0;  // s
    double fade_radius = 1000.0;
};

/// The smoke row of a weapon id; false for ids that make no smoke.
bool smoke_look_of(const std::string& weapon_name, SmokeLook& look);

/// A bullet's turn off the muzzle, in radians, for a `spread` given in percent: uniform within
/// ±90° × clamp(spread / 100, 0, 1).
double spread_angle(double spread);

/// A hand firearm (`script/weapon_firearm`): one cartridge in the chamber and a magazine behind
/// it, refilled from the wielder's `inventory`. A shot adds bullets at the muzzle, plays the
/// firing sound, flashes, puffs smoke, recoils and refreshes the HUD counters; the scene's
/// `alert` area carries its noise to the other team. It also strikes with its buttstock.
class Firearm : public engine::Node2D {
    GCLASS(Firearm, engine::Node2D)

public:
    static constexpr double DEFAULT_ATTACK_RATE = 0.1;  // s
    static constexpr int SHELL_PELLETS = 6;
    static constexpr int MAX_HAND_SMOKE = 5;

    std::string category = "ranged";
    std::string type;
    std::string weapon_name;
    std::string fire_mode = "semi";
    double attack_rate = DEFAULT_ATTACK_RATE;  // s: length of one chamber cycle
    double spread = 0.0;                       // percent
    int penetrating_power = 1;
    double melee_damage = 15.0;
    int chamber_content = 0;
    int magazine_content = 0;
    int magazine_max_size = 0;
    std::string ammo_type;
    std::string fire_sound_path = "elements/sound_old_rifle_fire";
    bool input = false;
    bool equippedByPlayer = false;
    std::string facing = "right";
    engine::Handle<engine::Node> wielder;
    int sound_chamberingID = 0;
    int sound_reloadingID = 0;
    std::string sound_chambering;  // sound scenes the animations may play; none by default
    std::string sound_reloading;

    bool is_chambering = false;
    bool is_reloading = false;
    int wielder_ammo = 0;

    void _ready() override;
    void _process(double delta) override;
    void _physics_process(double delta) override;

    void use();
    void melee_attack();
    void update_ammo_ui();
    void update_team();
    void input_true() { input = true; }
    void input_false() { input = false; }

    void done_chambering();
    void done_reloading();
    void add_casing();
    void add_casing_group();
    void enable_hurtbox();
    void melee_sound();
    void play_flash();
    void add_sound_chambering();
    void add_sound_reloading();
    void add_bullet();
    void add_smoke();

    void _on_alert_body_entered(engine::Node* body);

    /// The attack rate the chamber cycle runs at: the setting, or the default when it is not above 0.
    double effective_attack_rate() const;

    static void bind(engine::Binder<Firearm>& b);

private:
    std::string bullet_scene;
    std::string casing_scene;
    engine::Handle<engine::Node> hud;

    void check_settings();
    void choose_ammo_scenes();
    void tint();
    void look_for_wielder();
    int read_wielder_ammo() const;
    void fire();
    void start_chambering();
    void start_reloading();
    void chamber();
    void reload();
    engine::Task reload_after_wait();
    void tell_wielder_inventory();
    bool play_on(const char* player, const std::string& animation);
    void stop_cycle_animation(const char* player, const char* animation);
    void abandon_cycle_when_hidden();
    void add_sound_scene(const std::string& path);
    engine::Node2D* node2d(const char* path) const;
    engine::Node* find_hud();
};

}  // namespace game

#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/input/input_event.h"
#include "engine/physics/character_body_2d.h"
#include "engine/scene/animation_player.h"
#include "engine/scene/node2d.h"
#include "engine/scene/task.h"
#include "game/script/held_corpse.h"
#include "game/script/overlap_order.h"

namespace game {

class Movement;

/// The soldier the user controls: a kinematic body with a rigged figure `sprite`, a movement
/// node `movement`, up to three weapons under `sprite/hip/body/weapon_holder`, the HUD `ui` and
/// its camera `cam`. Found by others as the first node of group `player`.
class Player : public engine::CharacterBody2D {
    GCLASS(Player, engine::CharacterBody2D)

public:
    // Settings of the scene.
    engine::Handle<engine::Node> centerOfMass;
    std::string character_name;
    std::string selection_type = "random";
    std::string affiliation = "regular";
    std::string equipped_head, equipped_facial, equipped_hat, equipped_hair, equipped_webbing, equipped_top,
        equipped_bottom, equipped_foot;
    double skin_shade = 0.7;
    engine::Array area_parts;
    bool show_commands = false;
    bool invincible = false;
    int lives = 0;
    double health = 100.0;
    double max_health = 100.0;
    double speed = 400.0;  // px/s: running
    std::string team = "ally";
    bool input = true;
    double cam_limit_left = 0.0, cam_limit_right = 0.0, cam_limit_bottom = 0.0, cam_limit_top = 0.0;
    std::string cam_mode = "normal";
    bool camLocked = false;
    bool walkLocked = false;
    bool spawn_facing_right = true;
    bool show_ui = true;
    bool show_hud = true;
    std::string primary_name, secondary_name, tertiary_name;
    bool zombieAttractive = true;

    // The body.
    bool alive = true;
    double gravity = 980.0;  // px/s²: the world's until start-up reads it
    std::string pose = "stand";
    bool facingRight = true;
    bool aimingWhereFacing = true;
    bool canAttack = true;
    bool canJump = true;
    bool barefoot = true;

    // The jump.
    double jump_initial_velocity = -550.0;  // px/s, up is negative
    double jump_ascend_gravity_mult = 0.85;
    double jump_ascend_damping = 1200.0;  // px/s²
    double jump_fall_gravity_mult = 1.3;
    double jump_buffer_time = 0.17;  // s
    double jump_buffer_timer = 0.0;

    // Weapons and aiming.
    engine::Handle<engine::Node> primary, secondary, tertiary, weapon;
    std::string equipped;
    bool holding_weapon = false;
    bool aimOn = false;
    double melee_swing_timer = 0.0;
    bool touch_aiming = false;
    engine::Vector2 touch_position;
    int touch_id = -1;
    int64_t touch_start_frame = 0;
    bool mobile_fire_delay_reset = false;
    double aim_idle_timer = 0.0;
    int kick_damage = 24;

    // Wounds, kept for the corpse.
    bool hit_in_head = false, hit_in_body = false, hit_in_leg_left = false, hit_in_leg_right = false,
         hit_in_shin_left = false, hit_in_shin_right = false, pulverized = false;
    bool wearingHat = true;
    double total_bleed = 0.0, bleed_amount = 0.0;

    // Camera offsets by facing; the camera set-up zeroes them.
    double camPositionFacingRight = 700.0;
    double camPositionFacingLeft = -400.0;

    // Inventory and hand.
    engine::Dictionary inventory;
    bool holding_item = false;
    std::string item_held, item_held_name;
    engine::Handle<engine::Node> current_item_slot;
    engine::Array pickable_nodes;

    // Poses and scene calls.
    bool crouching = false;     // the player's own flag; play reads the movement node's instead
    double regen_amount = 0.2;  // health a regeneration tick adds; the player does not regenerate


    void _ready() override;
    void _physics_process(double delta) override;
    void _input(const engine::InputEvent& event) override;
    void _unhandled_input(const engine::InputEvent& event) override;

    // Body.
    void process_team();
    void team_collision();
    void say(const std::string& text, double decay);
    void ui_visible(bool shown);
    void update_ui();
    /// The corpse this player will leave; owned by the player until death hands it to the scene.
    engine::Node* get_dead() const { return dead_body.get(); }
    void set_dead(engine::Node* corpse);

    // Movement.
    void change_input(bool what);
    void event_jump();
    void event_stand_to_crouch();
    void event_stand_to_crouchWalk();
    void event_crouch_to_stand();
    void event_crouchWalk_to_stand();
    void faceRight();
    void faceLeft();
    void turnBehind();
    void set_gravity(double value);
    void reset_gravity();
    void rideMode(bool on);

    // Weapons (player_weapons.cpp): slots, drawing, using, melee, kick, execution, dropping.
    static constexpr double WEAPON_REST_ANGLE = 49.0;  // degrees, in the figure's frame
    static constexpr double SWING_ANGLE = 12.0;        // degrees: where a blade swing starts
    static constexpr double SWING_HOLD = 1.5;          // s a swung blade keeps its angle
    static constexpr double MOBILE_AIM_IDLE = 3.0;     // s the aim stays after a finger lifts
    static constexpr double EXECUTION_CHECK = 1.4;     // s before an execution cut short hides the dagger
    static constexpr double SLOTS_REFRESH_DELAY = 0.01;  // s after a drop before the HUD shows the slot empty

    engine::Node* add_weapon(const std::string& name, int magazine_content, int chamber_content);
    void equip_primary();
    void equip_secondary();
    void equip_tertiary();
    void unequip();
    void hide_all_weapons();
    void unequip_primary();
    void unequip_secondary();
    void unequip_tertiary();
    void update_equipped(const std::string& type);
    void update_weapons();
    void drop();
    void dropWeapon();
    void event_useWeapon();
    void event_equipRanged();
    void event_equipMelee();
    void event_useMelee();
    void event_kick();
    void enable_kick_hurtbox();
    void sound_kick();
    void execute();
    void execute_checker();
    void _on_executable_body_shape_entered(int64_t body_rid, engine::Node* body, int body_shape_index,
                                           int local_shape_index);
    /// Takes a dropped weapon into the first empty slot and draws it; false when every slot is
    /// full or someone took it first.
    bool pickup_weapon(engine::Node* dropped);
    void _end_mobile_fire_delay();

    // The reach and the pick-up (player_pickup.cpp).
    void pickup();
    void update_highlight();
    void _on_reach_body_shape_entered(int64_t body_rid, engine::Node* body, int body_shape_index,
                                      int local_shape_index);
    void _on_reach_body_shape_exited(int64_t body_rid, engine::Node* body, int body_shape_index,
                                     int local_shape_index);

    // Damage, healing, respawn, death and the camera (player_damage.cpp).
    void hit_head();
    void hit_body();
    void hit_leg_left();
    void hit_leg_right();
    void hit_shin_left();
    void hit_shin_right();
    void damage(double amount);
    void damage_by_artillery(double amount);
    void damage_by_shard(double amount);
    void ant_bite();
    void insect_bite();
    void bleed(double total, double rate);
    void heal(double amount);
    void change_invincibility(bool what);
    void isDead();
    void respawn();
    void die();
    void simulate_death();
    void add_dead();
    void add_death();
    void dropHat();
    void _on_area_area_shape_entered(int64_t area_rid, engine::Node* area, int area_shape_index, int local_shape_index);
    void setup_camera();
    void cam_change_mode(const std::string& mode);
    void camera_mode(const std::string& step);
    void mobile_camera_cycle();

    // Interact, poses and what the scene's animations and missions call by name
    // (player_scene_calls.cpp).
    void interact_nearest();
    void anim_play(const std::string& what);
    void anim_peace_play(const std::string& what);
    void animation_kneel();
    void change_pose(const std::string& what);
    void sound_step();
    void sound_run();
    void crouchTrue();
    void crouchFalse();
    void inputFalse();
    void kulam_unit(const std::string& target_team, const std::string& method);
    void proximity_say(int rank, const std::string& what, double duration);
    int count_soldiers(const std::string& query_team) const;
    void fatal_error();
    void effect_heal(double amount);
    void regenerate();
    void cripple();
    engine::Task effect_boostRegen(double amount, double duration);

    // Inventory, hand and held items (player_inventory.cpp).
    void obtain_item(const std::string& item_name, int quantity);
    void quantitize_item(const std::string& item_name, const std::string& operation, int amount);
    void update_inventory(const std::string& what);
    void check_item(const std::string& name);
    int get_inventory_vacant() const;
    void use_item();
    engine::Node* spawn_item(const std::string& item_name, bool hold);
    /// The held-item scene of a kind, or "" when it has none.
    std::string get_item_scene(const std::string& item_name) const;
    /// Empties the hand; what was taken from the ground goes into the inventory, or back down.
    void clear_hand();
    void dropItem();
    void absorb();

    // Squad and artillery orders (player_orders.cpp); each acts only while `g` permits it.
    void command_fuego(double command_range);
    void command_aim(engine::Vector2 target_pos, double command_range);
    void command_post(engine::Node* target, double command_range);
    void command_rally(double command_range);
    void command_run(double target_run, double command_range);
    void command_charge(const std::string& direction, double distance, double command_range);
    void command_hold(double command_range);
    void command_artillery(double max_distance);
    void command_wedge(const engine::Variant& pos, double command_range);
    void command_point(const engine::Variant& pos, double max_distance);

    /// The figure's movement node, or none.
    Movement* movement() const;
    engine::AnimationPlayer* anim() const;
    engine::Node2D* figure() const;
    /// The world point the player aims at this step.
    engine::Vector2 aim_point() const;

    static void bind(engine::Binder<Player>& b);

private:
    static void bind_scene_calls(engine::Binder<Player>& b);
    static void bind_inventory(engine::Binder<Player>& b);
    static void bind_damage(engine::Binder<Player>& b);
    void hit_part(size_t part);
    void hand_over_to_corpse();
    static void bind_orders(engine::Binder<Player>& b);

    // Freed with the player unless death has handed it to the scene first.
    HeldCorpse dead_body;

    // The hand: whether what it holds was taken from the ground (not yet in the inventory).
    bool hand_from_ground = false;
    engine::Node* hand() const;
    engine::Node* held_item() const;
    void empty_hand();

    engine::Node* hud() const;
    engine::Node* weapon_holder() const;

    // Weapons (player_weapons.cpp).
    OverlapOrder kick_reach, execution_reach;
    static void bind_weapons(engine::Binder<Player>& b);
    void follow_weapon_reach();
    engine::Handle<engine::Node>& slot(const std::string& name);
    void equip_slot(const std::string& name);
    void unequip_slot(engine::Handle<engine::Node>& held);
    /// The first slot, in slot order, whose weapon passes `wanted`; empty when none does.
    std::string first_slot_where(bool (*wanted)(const engine::Node*));
    engine::Node* execution_victim();
    engine::Task hide_dagger_if_cut_short();
    engine::Task refresh_slots_after_drop();

    // The reach (player_pickup.cpp).
    static void bind_pickup(engine::Binder<Player>& b);
    void forget_gone_pickables();
    void stop_and_transition(const char* animation, const char* new_pose);
    void face(bool right);
    void aim_weapon(engine::Vector2 at, double delta);
    void run_mobile_aim(double delta);
    void fire_by_mode();
    void jump_and_fall(double delta);
    void handle_action_keys(const engine::InputEvent& event);
    void toggle_slot(const std::string& name);
    void kick_or_execute();
    void handle_touch(const engine::InputEvent& event);
    bool is_mobile() const;
    double world_gravity() const;
    void save_start_health(bool loaded);
};

}  // namespace game

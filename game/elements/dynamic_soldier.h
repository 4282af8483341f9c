#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/character_body_2d.h"
#include "engine/physics/ray_cast_2d.h"
#include "engine/scene/animation_player.h"
#include "engine/scene/task.h"
#include "game/script/held_corpse.h"
#include "game/script/overlap_order.h"

namespace game {

class StateMachineSoldier;

/// The computer-driven soldier of the war missions (`elements/dynamic_soldier`), friend ("ally")
/// or foe ("foe"): a kinematic body with gravity on a dressed figure, up to three weapons, eyes,
/// and a machine of named states (`state_machine`) that decides what it does from its
/// `context`, `guard_type`, `task` and `objective`. Missions, spawners, tasks and the player's
/// squad orders move it by name. In groups `soldier` and `main_body`.
class DynamicSoldier : public engine::CharacterBody2D {
    GCLASS(DynamicSoldier, engine::CharacterBody2D)

public:
    static constexpr int VISION_PERIOD = 40;          // physics steps between two looks
    static constexpr double JUMP_SPEED = -300.0;      // px/s, up is negative
    static constexpr double WEAPON_REST_ANGLE = 49.0;  // degrees, in the figure's frame
    static constexpr double TASK_REACH = 100.0;       // px
    static constexpr double POST_SPREAD = 200.0;      // px to either side of a post
    static constexpr double MELEE_HEIGHT = 200.0;     // px: a taller gap is out of melee reach

    // Settings of the scene, spawners and missions.
    std::string character_name;
    std::string id;
    std::string selection_type = "random";
    std::string affiliation = "regular";
    std::string equipped_head, equipped_facial, equipped_hat, equipped_hair, equipped_webbing, equipped_top,
        equipped_bottom, equipped_foot;
    double skin_shade = 0.7;
    bool invincible = false;
    double health = 100.0;
    std::string team;
    bool spawn_equip = true;
    bool spawn_facingRight = true;
    bool drops_weapons = true;
    std::string primary_name, secondary_name, tertiary_name;
    std::string stats_selection_type = "random";
    double combat = 1.0;
    double physique = 1.0;
    std::string initial_state = "decide_context";
    std::string context = "guard";
    engine::Handle<engine::Node> task;
    engine::Handle<engine::Node> objective;
    std::string guard_type = "steady";
    bool bubble_countable = true;
    engine::Handle<engine::Area2D> sense, broadcast_area, weapon_finder, kick_hurtbox;
    engine::Handle<engine::RayCast2D> eyes;
    engine::Handle<engine::Node> head, body, leg_left, leg_right, shin_left, shin_right, hat_sprite;
    engine::Array area_parts;
    engine::Handle<engine::Node> centerOfMass;

    // The body.
    std::string scene;
    bool alive = true;
    double max_health = 100.0;
    double base_speed = 0.0, speed = 0.0;  // px/s
    int kick_damage = 20;
    double fire_range = 1000.0;  // px
    double melee_range = 120.0;  // px
    bool facingRight = true;
    std::string pose = "stand";
    bool crouching = false;
    bool canSee = true;
    bool canAttack = true;
    bool input = true;
    bool wearingHat = true;
    bool barefoot = true;
    bool infected = false;
    bool crippled = false;
    bool hit_in_head = false, hit_in_body = false, hit_in_leg_left = false, hit_in_leg_right = false,
         hit_in_shin_left = false, hit_in_shin_right = false, pulverized = false;
    double bleed_amount = 0.0, total_bleed = 0.0;
    engine::Dictionary inventory;

    // Weapons and foes.
    engine::Handle<engine::Node> primary, secondary, tertiary, weapon;
    std::string equipped;
    bool holding_weapon = false;
    double weapon_attack_rate = 0.0;
    engine::Handle<engine::Node> enemy, nominated_enemy;
    engine::Array droppable_tasks;
    engine::Array eyes_uninterruptible_states;

    DynamicSoldier();

    void _ready() override;
    void _physics_process(double delta) override;

    // Start and services.
    void check_census();
    void process_stats();
    void process_team();
    void process_spawn();
    void add_weapons();

    // Orders and requests.
    void change_state(const std::string& name, const engine::Dictionary& params = {});
    void fuego(engine::Vector2 target = {});
    void aim(engine::Vector2 target = {});
    void post(engine::Node* target = nullptr);
    void run(double x);
    void advance(const std::string& direction, double distance = 500.0);
    void kicked(double direction);
    void executable();
    void beAlerted(const std::string& mode = "", engine::Node* subject = nullptr);
    void broadcast(const std::string& method, const engine::Array& args = {});
    void change_context(const std::string& c) { context = c; }
    /// A soldier down for good ("unbothered") keeps that: the squad orders set a guard type too.
    void change_guard_type(const std::string& g);
    void change_input(bool b) { input = b; }
    void change_eyes(bool b) { canSee = b; }
    void change_invincibility(bool b) { invincible = b; }
    void change_crouching(bool b) { crouching = b; }
    void change_pose(const std::string& p) { pose = p; }
    void change_team(const std::string& t);
    void faceLeft();
    void faceRight();
    void turnBehind();
    void face(engine::Node* target);
    void say(const std::string& text, double decay = 0.5);
    void terrain_negate();
    void resize_head(double size);
    void anim_play(const std::string& name);
    void anim_peace_play(const std::string& name);
    void obtain_item(const std::string& item_name, int quantity = 1);

    // Weapons.
    engine::Node* add_weapon(const std::string& name, int magazine_content = 0, int chamber_content = 0);
    void dynamic_add_weapon(const std::string& name, int magazine_content = 0, int chamber_content = 0);
    void equip_primary();
    void equip_secondary();
    void equip_tertiary();
    void equip_weapon();
    void unequip();
    void dropWeapon();
    void drop();
    bool has_weapon() const;
    std::string get_weapon_category() const;
    void event_equipRanged();
    void event_useMelee();
    void event_useWeapon();
    void event_weaponDown();
    void aim_weapon(const engine::Variant& target, const std::string& modifier = "", double value = 0.0);
    bool check_blocker();

    // What the states ask.
    double get_enemy_distance() const;
    bool is_enemy_in_melee_range(double buffer = 20.0) const;
    bool is_enemy_in_fire_range(double buffer = 20.0) const;
    void crouch_chance();
    bool should_task() const;
    void do_task();
    /// The errand, objective and enemy while they are still in the level; none otherwise.
    engine::Node2D* task_node() const;
    engine::Node2D* objective_node() const;
    engine::Node2D* enemy_node() const;
    /// Whether an errand may wait while the soldier is alert (a patrol stop or a post).
    bool is_droppable(const engine::Node* errand) const;
    /// The lower-case name of the running state, or empty.
    std::string current_state_name() const;
    StateMachineSoldier* machine() const;

    // What the movement and idle states ask.
    engine::Node2D* nominee_node() const;
    /// Plays an animation of `sense_anim`: "expand" (the search grows) or "zero" (it stops).
    void sense_play(const std::string& name);

    // Body actions, mostly called from animations.
    void event_toCrouch();
    void event_toStand();
    void event_kick();
    void event_jump();
    void enable_kick_hurtbox();
    void sound_kick();
    void add_bladeOnFlesh();
    void safe_audio(const std::string& player, double chance = 1.0);
    void attempt_audio(engine::Node* player, const std::string& path);
    /// Emits one of the nine signals that animations and the walk and run states end with.
    void emit_done(const std::string& signal);
    void handle_vision();

    // Name label.
    void toggle_name(bool shown);
    void _on_select_mouse_entered();
    void _on_select_mouse_exited();
    void _on_select_pressed();
    void _on_changed_team();

    // What ends a fight (dynamic_soldier_damage.cpp): the part hits, damage and the one death.
    static constexpr double HEAD_DAMAGE = 100.0;
    static constexpr double BODY_DAMAGE = 45.0;
    static constexpr double LIMB_DAMAGE = 34.0;  // a leg or a shin
    void hit_head();
    void hit_body();
    void hit_leg_left();
    void hit_leg_right();
    void hit_shin_left();
    void hit_shin_right();
    /// The hit flash, then (unless invincible or dead) the health drops and the death test runs.
    void damage(double amount);
    /// The death test: no health left means death; whether it is dead now.
    bool isDead();
    /// Runs once: the soldier is no longer alive, leaves `units` and the census, says
    /// `soldier_died` and leaves at the end of the frame what it had: perhaps the weapon in
    /// hand, coins (a foe in the frontlines), its hat and its corpse, in that order, before it goes.
    void die();

    // Wounds, treatment and what a death leaves (dynamic_soldier_damage.cpp).
    static constexpr double SHELL_DAMAGE = 200.0;
    static constexpr double WEAPON_DROP_CHANCE = 0.25;
    double regen_amount = 0.0;  // raised by treatment; this soldier does not regenerate
    /// A shard only hurts a barefoot soldier.
    void damage_by_shard(double amount);
    /// A shell, barrage, train or trap: wounds in the body, the right leg and the left shin.
    void damage_by_artillery(double amount = SHELL_DAMAGE);
    /// Bleeding is counted; it takes no health from this soldier.
    void bleed(double total, double rate);
    void effect_heal(double amount);
    void effect_bandage();
    void effect_boostRegen(double amount);
    void bandage_leg_left();
    void bandage_leg_right();
    void bandage_shin_left();
    void bandage_shin_right();
    /// A hit leg or shin: the soldier only walks from now on (not while invincible).
    void cripple();
    /// Knocks the hat off into the level, once.
    void dropHat();
    void _on_area_area_shape_entered(int64_t area_rid, engine::Node* area, int area_shape, int local_shape);
    /// Writes the census record: health, primary weapon and place.
    void update_census();
    /// A coin of 1 to 3 gold beside and above the head.
    void add_gold();
    /// Lays the corpse into the level at the torso, with the bite of this moment.
    void add_dead(engine::Node* corpse);
    /// The pose the corpse starts in: kneeling and lying have a left-facing one.
    std::string evaluate_pose() const;
    /// The weapon in hand: none when nothing is drawn, also when a put-away weapon stays `weapon`.
    engine::Node* weapon_in_hand() const;
    /// Faces `at`, points the weapon there and fires one shot after `combat` / 2 s.
    void fire_on_the_move(engine::Vector2 at);
    static void bind_damage(engine::Binder<DynamicSoldier>& b);

    static void bind(engine::Binder<DynamicSoldier>& b);

private:
    OverlapOrder kick_reach;  // the kick strikes the part that came first into reach

    engine::AnimationPlayer* player_of(const char* path) const;
    engine::Node2D* weapon_holder() const;
    engine::Handle<engine::Node>& slot(const std::string& name);
    void equip_slot(const std::string& name);
    void hide_weapon(engine::Node* held);
    void face_toward(double x);
    void set_facing(bool right);
    void point_weapon_at(engine::Vector2 at);
    bool is_blade(const engine::Node* held) const;
    bool take_first(bool blade);
    engine::Task shoot_after(double seconds);
    void _alert_now();
    void hit_part(bool& wound, double amount, bool alerts);
    void hit_limb(bool& wound);
    void show_bandage(const char* path);
    void hand_over_to_corpse();
    void charge_the_player();

    HeldCorpse dead;
    bool restored = false;  // its census record was found at start: health, weapon and place
    bool voice_playing() const;
    void team_senses();
    engine::Node* seen_by(const engine::RayCast2D* ray) const;
};

}  // namespace game

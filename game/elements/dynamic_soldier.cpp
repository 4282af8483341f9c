/*
 * Gives a soldier its body, weapons and senses, and offers them as bound methods that states,
 * missions and animations call by name. On ready it reads its census record, rolls its stats,
 * takes its team's layers, gets its weapons and enters its first state. Each physics step moves
 * it, and at intervals its eye ray looks for soldiers; a sighting goes through beAlerted to a
 * deferred change of state. The three slots, `weapon`, `equipped` and `holding_weapon` together
 * tell what it carries, so code that changes one has to keep the others in step.
 */
#include "game/elements/dynamic_soldier.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/audio/stream_library.h"
#include "engine/core/console.h"
#include "engine/core/math.h"
#include "engine/core/rng.h"
#include "engine/physics/physics_server.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_tree.h"
#include "game/components/outfit.h"
#include "game/elements/rigid_weapon.h"
#include "game/script/audio.h"
#include "game/script/census.h"
#include "game/script/damageable.h"
#include "game/script/g.h"
#include "game/script/service.h"
#include "game/script/teams.h"
#include "game/script/units.h"
#include "game/states_soldier/state_machine_soldier.h"

namespace game {

namespace {

using engine::Array;
using engine::Dictionary;
using engine::Handle;
using engine::Node;
using engine::Node2D;
using engine::Variant;
using engine::Vector2;

constexpr int AMMO_STOCK = 999999;  // so a soldier's firearms never run dry
constexpr std::array<const char*, 3> AMMO_KINDS = {"ammo_heavy", "ammo_light", "ammo_shell"};
constexpr std::array<const char*, 3> SLOTS = {"primary", "secondary", "tertiary"};
// Each name is both a player node under "audio/" and the end of a stream path: "run" stands for
// the node "audio/run" and the stream "elements/audio_american_soldier_run".
constexpr std::array<const char*, 8> VOICES = {"beAlerted", "attack_melee", "attack_range", "run",
                                               "damage",    "hit_leg",      "hit_shin",     "downed"};
// What animations end with, and the walk and run states' arrivals.
constexpr std::array<const char*, 9> DONE_SIGNALS = {"walk_done", "run_done",   "yawn_done",   "scan_done",  "stare_done",
                                                     "sensed_none", "kick_done", "kicked_done", "toStand_done"};

constexpr const char* STATE_MACHINE = "state_machine";
constexpr const char* FIGURE = "sprite";
constexpr const char* WEAPON_HOLDER = "sprite/hip/body/weapon_holder";
constexpr const char* BLOCK_CHECKER = "sprite/hip/body/weapon_holder/block_checker";
constexpr const char* HEAD_SHAPE = "sprite/hip/body/head/head/area_head/collision";
constexpr const char* NAME_LABEL = "name_label";
constexpr const char* AMERICAN_VOICE = "elements/audio_american_soldier_";

// The pose each body animation leaves; animations not listed keep the pose.
struct AnimationPose {
    const char* animation;
    const char* pose;
};
constexpr AnimationPose ANIMATION_POSES[] = {
    {"stand", "stand"},     {"toStand", "stand"},   {"yawn", "stand"},        {"scan", "stand"},
    {"stare", "stand"},     {"run", "run"},         {"crouch", "crouch"},     {"kneel", "kneel"},
    {"downed_lay", "lay"},  {"downed_lean", "lay"}, {"downed_wall", "lay"},
};
constexpr std::array<const char*, 5> PEACE_POSES = {"crouch", "run", "stand", "kneel", "lay"};

template <size_t N>
bool listed(const std::array<const char*, N>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool array_has(const Array& names, const std::string& name) {
    return std::any_of(names.begin(), names.end(), [&](const Variant& v) { return v.as_string() == name; });
}

// 1.23456 becomes 1234.56, then 1235, then 1.235.
double round_to_thousandth(double x) { return std::round(x * 1000.0) / 1000.0; }

double sign_of(double x) { return x > 0.0 ? 1.0 : x < 0.0 ? -1.0 : 0.0; }

// Null for an empty handle, for a node without a 2D place and for one outside the tree, so a
// caller needs one test before it reads a global position.
Node2D* in_level(const Handle<Node>& held) {
    auto* node = dynamic_cast<Node2D*>(held.get());
    return node && node->is_inside_tree() ? node : nullptr;
}

void show_node(Node* node, bool shown) {
    if (auto* item = dynamic_cast<engine::CanvasItem*>(node))
        item->set_visible(shown);
}

}  // namespace

REGISTER_CLASS(DynamicSoldier, "elements/dynamic_soldier")

void DynamicSoldier::bind(engine::Binder<DynamicSoldier>& b) {
    BIND_SETTING(b, character_name, "");
    BIND_SETTING(b, id, "");
    bind_person_look(b);
    BIND_SETTING(b, invincible, false);
    BIND_SETTING(b, health, 100.0);
    BIND_SETTING(b, team, "");
    BIND_SETTING(b, spawn_equip, true);
    BIND_SETTING(b, spawn_facingRight, true);
    BIND_SETTING(b, drops_weapons, true);
    BIND_SETTING(b, primary_name, "");
    BIND_SETTING(b, secondary_name, "");
    BIND_SETTING(b, tertiary_name, "");
    BIND_SETTING(b, stats_selection_type, "random");
    BIND_SETTING(b, combat, 1.0);
    BIND_SETTING(b, physique, 1.0);
    BIND_SETTING(b, initial_state, "decide_context");
    BIND_SETTING(b, context, "guard");
    BIND_SETTING(b, task, Variant());
    BIND_SETTING(b, objective, Variant());
    BIND_SETTING(b, guard_type, "steady");
    BIND_SETTING(b, bubble_countable, true);
    BIND_SETTING(b, sense, Variant());
    BIND_SETTING(b, broadcast_area, Variant());
    BIND_SETTING(b, weapon_finder, Variant());
    BIND_SETTING(b, kick_hurtbox, Variant());
    BIND_SETTING(b, eyes, Variant());
    BIND_SETTING(b, head, Variant());
    BIND_SETTING(b, body, Variant());
    BIND_SETTING(b, leg_left, Variant());
    BIND_SETTING(b, leg_right, Variant());
    BIND_SETTING(b, shin_left, Variant());
    BIND_SETTING(b, shin_right, Variant());
    BIND_SETTING(b, hat_sprite, Variant());
    BIND_SETTING(b, area_parts, Array());
    BIND_SETTING(b, centerOfMass, Variant());

    // Run-time state that the states, missions and damage read and write by name.
    BIND_SETTING(b, scene, "");
    BIND_SETTING(b, alive, true);
    BIND_SETTING(b, max_health, 100.0);
    BIND_SETTING(b, base_speed, 0.0);
    BIND_SETTING(b, speed, 0.0);
    BIND_SETTING(b, kick_damage, 20);
    BIND_SETTING(b, fire_range, 1000.0);
    BIND_SETTING(b, melee_range, 120.0);
    BIND_SETTING(b, facingRight, true);
    BIND_SETTING(b, pose, "stand");
    BIND_SETTING(b, crouching, false);
    BIND_SETTING(b, canSee, true);
    BIND_SETTING(b, canAttack, true);
    BIND_SETTING(b, input, true);
    BIND_SETTING(b, wearingHat, true);
    BIND_SETTING(b, barefoot, true);
    BIND_SETTING(b, infected, false);
    BIND_SETTING(b, crippled, false);
    BIND_SETTING(b, hit_in_head, false);
    BIND_SETTING(b, hit_in_body, false);
    BIND_SETTING(b, hit_in_leg_left, false);
    BIND_SETTING(b, hit_in_leg_right, false);
    BIND_SETTING(b, hit_in_shin_left, false);
    BIND_SETTING(b, hit_in_shin_right, false);
    BIND_SETTING(b, pulverized, false);
    BIND_SETTING(b, bleed_amount, 0.0);
    BIND_SETTING(b, total_bleed, 0.0);
    BIND_SETTING(b, inventory, Dictionary());
    BIND_SETTING(b, primary, Variant());
    BIND_SETTING(b, secondary, Variant());
    BIND_SETTING(b, tertiary, Variant());
    BIND_SETTING(b, weapon, Variant());
    BIND_SETTING(b, equipped, "");
    BIND_SETTING(b, holding_weapon, false);
    BIND_SETTING(b, weapon_attack_rate, 0.0);
    BIND_SETTING(b, enemy, Variant());
    BIND_SETTING(b, nominated_enemy, Variant());
    BIND_SETTING(b, droppable_tasks, (Array{"patrol_node", "post"}));
    BIND_SETTING(b, eyes_uninterruptible_states,
                 (Array{"attack_melee", "attack_range", "kick", "kicked", "stand_up", "execute"}));

    BIND_SIGNAL(b, soldier_died);
    BIND_SIGNAL(b, changed_team);
    BIND_SIGNAL(b, soldier_alerted);
    // emit_done refuses a name that is not in this list, so a new closing signal has to be added
    // there to be both declared and emitted.
    for (const char* done : DONE_SIGNALS)
        b.signal(done);

    BIND_METHOD(b, check_census);
    BIND_METHOD(b, process_stats);
    BIND_METHOD(b, process_team);
    BIND_METHOD(b, process_spawn);
    BIND_METHOD(b, add_weapons);
    BIND_METHOD(b, change_state, Dictionary());
    BIND_METHOD(b, fuego, Vector2());
    BIND_METHOD(b, aim, Vector2());
    BIND_METHOD(b, post, Variant());
    BIND_METHOD(b, run);
    BIND_METHOD(b, advance, 500.0);
    BIND_METHOD(b, kicked);
    BIND_METHOD(b, executable);
    BIND_METHOD(b, beAlerted, "", Variant());
    BIND_METHOD(b, broadcast, Array());
    BIND_METHOD(b, change_context);
    BIND_METHOD(b, change_guard_type);
    BIND_METHOD(b, change_input);
    BIND_METHOD(b, change_eyes);
    BIND_METHOD(b, change_invincibility);
    BIND_METHOD(b, change_crouching);
    BIND_METHOD(b, change_pose);
    BIND_METHOD(b, change_team);
    BIND_METHOD(b, faceLeft);
    BIND_METHOD(b, faceRight);
    BIND_METHOD(b, turnBehind);
    BIND_METHOD(b, face);
    BIND_METHOD(b, say, 0.5);
    BIND_METHOD(b, terrain_negate);
    BIND_METHOD(b, resize_head);
    BIND_METHOD(b, anim_play);
    BIND_METHOD(b, anim_peace_play);
    BIND_METHOD(b, obtain_item, 1);
    BIND_METHOD(b, add_weapon, 0, 0);
    BIND_METHOD(b, dynamic_add_weapon, 0, 0);
    BIND_METHOD(b, equip_primary);
    BIND_METHOD(b, equip_secondary);
    BIND_METHOD(b, equip_tertiary);
    BIND_METHOD(b, equip_weapon);
    BIND_METHOD(b, unequip);
    BIND_METHOD(b, dropWeapon);
    BIND_METHOD(b, drop);
    BIND_METHOD(b, has_weapon);
    BIND_METHOD(b, get_weapon_category);
    BIND_METHOD(b, event_equipRanged);
    BIND_METHOD(b, event_useMelee);
    BIND_METHOD(b, event_useWeapon);
    BIND_METHOD(b, event_weaponDown);
    BIND_METHOD(b, aim_weapon, "", 0.0);
    BIND_METHOD(b, check_blocker);
    BIND_METHOD(b, get_enemy_distance);
    BIND_METHOD(b, is_enemy_in_melee_range, 20.0);
    BIND_METHOD(b, is_enemy_in_fire_range, 20.0);
    BIND_METHOD(b, crouch_chance);
    BIND_METHOD(b, should_task);
    BIND_METHOD(b, do_task);
    BIND_METHOD(b, event_toCrouch);
    BIND_METHOD(b, event_toStand);
    BIND_METHOD(b, event_kick);
    BIND_METHOD(b, event_jump);
    BIND_METHOD(b, enable_kick_hurtbox);
    BIND_METHOD(b, sound_kick);
    BIND_METHOD(b, add_bladeOnFlesh);
    BIND_METHOD(b, safe_audio, 1.0);
    BIND_METHOD(b, attempt_audio);
    BIND_METHOD(b, emit_done);
    BIND_METHOD(b, handle_vision);
    BIND_METHOD(b, toggle_name);
    BIND_METHOD(b, _on_select_mouse_entered);
    BIND_METHOD(b, _on_select_mouse_exited);
    BIND_METHOD(b, _on_select_pressed);
    BIND_METHOD(b, _on_changed_team);
    // Bound because beAlerted defers it by name.
    BIND_METHOD(b, _alert_now);
    bind_damage(b);
}

// bind gives the same two lists as defaults, so a change here belongs there too.
DynamicSoldier::DynamicSoldier()
    : droppable_tasks{"patrol_node", "post"},
      eyes_uninterruptible_states{"attack_melee", "attack_range", "kick", "kicked", "stand_up", "execute"} {}

// ---------------------------------------------------------------- lifecycle

void DynamicSoldier::_ready() {
    kick_reach.follow(kick_hurtbox.get(), this, true);
    // Has to come first: it sets `restored`, which decides below whether health is multiplied by
    // physique and whether update_census runs.
    check_census();
    if (Units* units = Units::of(this))
        units->add_soldier(this);
    // The game's one random generator is seeded once, by --seed: a soldier never reseeds it.
    process_stats();
    if (!restored)
        update_census();
    process_team();
    // Comes before the weapons, because equip_slot hands the facing set here on to the weapon it
    // draws.
    process_spawn();
    for (const char* kind : AMMO_KINDS)
        inventory.set(kind, AMMO_STOCK);
    add_weapons();
    event_weaponDown();
    // Entered after the rest of the setup, so the first state finds stats, team, ammunition and
    // weapons in place.
    if (!initial_state.empty())
        change_state(initial_state, Dictionary());
    // Shown from the end of the frame, once the outfit has dressed it.
    hide();
    call_deferred("show");
}

void DynamicSoldier::_physics_process(double delta) {
    if (!is_on_floor())
        velocity.y += engine::PhysicsServer::of(get_tree()).world().get_gravity().y * delta;
    move_and_slide();
    // Counted in physics steps, as the aiming of the attack states is.
    if (get_tree()->get_physics_frame() % VISION_PERIOD == 0)
        handle_vision();
}

// ---------------------------------------------------------------- start and services

void DynamicSoldier::check_census() {
    engine::SceneTree* tree = get_tree();
    if (tree && tree->get_current_scene())
        scene = tree->get_current_scene()->get_name();
    Census* census = Census::of(this);
    if (!census)
        return;
    // The id ties a soldier to its record, so one that is already set is kept; only a soldier
    // without one asks for a new id.
    if (id.empty())
        id = census->new_id();
    const Dictionary record = census->get_soldier(id);
    restored = !record.is_empty();
    if (!restored)
        return;
    // Each value missing from the record falls back to the present one. Of the weapons only the
    // primary's name is read back; the other two keep their settings.
    health = record.get("health", health);
    primary_name = record.get("primary", primary_name);
    set_global_position(record.get("position", get_global_position()));
}

void DynamicSoldier::process_stats() {
    engine::Rng& random = engine::rng();
    // The speed is rolled for everyone, whatever the selection type and whether restored or not.
    base_speed = random.randf_range(280.0, 350.0);
    speed = base_speed;
    // "random" rolls combat, physique, sight and fire range; "manual" keeps the values it was
    // given and only applies physique to health; another type changes neither. A restored soldier
    // keeps its recorded health: with physique 1.1 a new one goes from 100 to 110, and multiplying
    // again at each return would raise it further.
    if (stats_selection_type == "random") {
        combat = round_to_thousandth(random.randf_range(1.2, 1.4));
        physique = round_to_thousandth(random.randf_range(0.8, 1.2));
        if (eyes) {
            // Only the length of the look is rolled; its direction stays. A zero vector has no
            // direction to keep, so it looks along +x. A ray of (300, 0) with a roll of 950
            // becomes (950, 0).
            const Vector2 ahead = eyes->target_position == Vector2() ? Vector2(1, 0) : eyes->target_position.normalized();
            eyes->target_position = ahead * random.randf_range(900.0, 1000.0);
        }
        fire_range = random.randf_range(1100.0, 1300.0);
        if (!restored)
            health *= physique;
    } else if (stats_selection_type == "manual" && !restored) {
        health *= physique;
    }
}

void DynamicSoldier::process_team() {
    // Runs again at each change of team. A team other than these two leaves the layers as they
    // are, while the voices and weapons below are still seen to.
    if (team == "ally" || team == "foe") {
        teams::apply_team(*this, teams::Role::FIGHTER_BODY, team);
        teams::apply_team_listed(*this, area_parts, teams::Role::FIGHTER_PARTS, team);
        if (engine::Area2D* area = broadcast_area.get())
            teams::apply_team(*area, teams::Role::BROADCAST, team);
        if (engine::Area2D* area = kick_hurtbox.get())
            teams::apply_team(*area, teams::Role::KICK, team);
        if (engine::Area2D* area = sense.get())
            teams::apply_team(*area, teams::Role::SENSES, team);
        if (auto* area = get_node_as<engine::Area2D>("sprite/hip/body/head/hat_area"))
            teams::apply_team(*area, teams::Role::HAT_GRAZE, team);
        team_senses();
    }
    if (affiliation == "american")
        for (const char* voice : VOICES)
            call_deferred("attempt_audio", get_node_or_null(std::string("audio/") + voice),
                          std::string(AMERICAN_VOICE) + voice);
    // Weapons already carried are told as well, so that they can follow the soldier's new team.
    for (const char* name : SLOTS)
        call_if_offered(slot(name).get(), "update_team");
}

void DynamicSoldier::process_spawn() {
    if (!spawn_facingRight)
        faceLeft();
}

void DynamicSoldier::add_weapons() {
    const std::string* names[] = {&primary_name, &secondary_name, &tertiary_name};
    // Each named weapon starts with 0 in the magazine and 1 in the chamber. When its scene cannot
    // be made, add_weapon returns null and the slot stays empty.
    for (size_t i = 0; i < SLOTS.size(); ++i)
        if (!names[i]->empty())
            slot(SLOTS[i]) = add_weapon(*names[i], 0, 1);
    if (spawn_equip)
        equip_weapon();
}

// ---------------------------------------------------------------- orders and requests

void DynamicSoldier::change_state(const std::string& name, const Dictionary& params) {
    if (StateMachineSoldier* m = machine())
        m->change_state(name, params);
}

void DynamicSoldier::fuego(Vector2 target) {
    // A zero vector means that no target was given and the mouse decides, so the exact world point
    // (0, 0) cannot be passed as a target.
    fire_on_the_move(target == Vector2() ? engine::Viewport::get().get_global_mouse_position() : target);
}

void DynamicSoldier::fire_on_the_move(Vector2 at) {
    // The turn comes first: point_weapon_at measures in the holder's frame, and turning mirrors
    // that frame.
    face_toward(at.x);
    point_weapon_at(at);
    // The delay grows with combat: 1.2 waits 0.6 s, 1.4 waits 0.7 s. The weapon keeps the angle
    // set above unless something else moves it in the meantime.
    shoot_after(combat / 2.0);
}

engine::Task DynamicSoldier::shoot_after(double seconds) {
    // Never resumed once the soldier is gone; it waits while the game is paused.
    co_await engine::wait(this, seconds, false);
    event_useWeapon();
}

void DynamicSoldier::aim(Vector2 target) {
    // The product is negative when the target lies behind the movement: running left at -200 with
    // the target 50 px to the right gives -10000, and neither the figure nor the weapon turns. A
    // standing soldier aims to both sides.
    const double toward = target.x - get_global_position().x;
    if (velocity.x != 0.0 && toward * velocity.x < 0.0)
        return;  // it does not look back while it moves away
    face_toward(target.x);
    point_weapon_at(target);
}

void DynamicSoldier::post(Node* target) {
    // The old task is dropped even when no post turns up below; the context and the state then
    // stay as they were.
    task.reset();
    auto* chosen = dynamic_cast<Node2D*>(target);
    // A target that is missing, has no 2D place or is outside the tree is replaced by the nearest
    // listed post.
    if (!chosen || !chosen->is_inside_tree()) {
        chosen = nullptr;
        // Starting from infinity lets the first usable post win without a special case.
        double nearest = std::numeric_limits<double>::infinity();
        if (Units* units = Units::of(this))
            for (Node* listed_post : Units::existing(units->posts)) {
                auto* candidate = dynamic_cast<Node2D*>(listed_post);
                if (!candidate || !candidate->is_inside_tree())
                    continue;
                const double d = candidate->get_global_position().distance_to(get_global_position());
                if (d < nearest) {
                    nearest = d;
                    chosen = candidate;
                }
            }
    }
    if (!chosen)
        return;
    context = "alert";
    Dictionary move;
    // The random offset keeps soldiers sent to the same post from all stopping on one spot.
    move.set("target_position", chosen->get_global_position().x + engine::rng().randf_range(-POST_SPREAD, POST_SPREAD));
    move.set("on_arrive", "to_post");
    change_state("context_move", move);
}

void DynamicSoldier::run(double x) {
    Dictionary move;
    move.set("target_position", x);
    change_state("context_move", move);
}

void DynamicSoldier::advance(const std::string& direction, double distance) {
    const double x = get_global_position().x;
    // Anything but "left" goes right. From x 400, "left" with 500 gives a target of -100.
    run(direction == "left" ? x - distance : x + distance);
}

void DynamicSoldier::kicked(double direction) {
    // `direction` is the way the victim is pushed, as enable_kick_hurtbox passes it: -1 when the
    // kicker stands to the right. Facing right, -1 therefore comes from the front and 1 from the
    // back. With 0, a soldier facing right counts as kicked from the back, one facing left from
    // the front.
    const bool from_front = facingRight ? direction < 0.0 : direction >= 0.0;
    Dictionary knock;
    knock.set("direction", from_front ? "kicked_from_front" : "kicked_from_back");
    change_state("kicked", knock);
}

void DynamicSoldier::executable() {
    if (engine::AnimationPlayer* marker = player_of("executable"))
        marker->play("show_cross");
}

void DynamicSoldier::beAlerted(const std::string& mode, Node* subject) {
    // An alert soldier reacts again only to a subject that is not already its enemy.
    if (context == "alert" && (!subject || subject == enemy.get()))
        return;
    // In such a state the whole alert is dropped: neither the subject nor the context is recorded
    // for later.
    if (array_has(eyes_uninterruptible_states, current_state_name()))
        return;
    if (subject) {
        // "set" replaces the enemy at once, "nominate" only notes a candidate. With another mode
        // the subject is not kept, but the alert still goes ahead.
        if (mode == "set")
            enemy = subject;
        else if (mode == "nominate")
            nominated_enemy = subject;
    }
    // Set at once although the change of state is deferred, so a second alert without a subject in
    // the same frame stops at the first test.
    context = "alert";
    call_deferred("_alert_now");
}

// A hold, kick or execution that came in the same frame stands.
void DynamicSoldier::_alert_now() {
    if (!array_has(eyes_uninterruptible_states, current_state_name()))
        change_state("decide_alert", Dictionary());
}

void DynamicSoldier::broadcast(const std::string& method, const Array& args) {
    engine::Area2D* area = broadcast_area.get();
    if (!area)
        return;
    for (Node* other : area->overlapping_nodes(false))
        if (other != this)
            call_if_offered(other, method, args);
}

void DynamicSoldier::change_team(const std::string& t) {
    team = t;
    // The new layers are in force before the signal goes out, so a listener already finds the
    // soldier on its new side.
    process_team();
    emit_signal("changed_team");
}

void DynamicSoldier::change_guard_type(const std::string& g) {
    // "unbothered" cannot be left through this method; writing the member directly still changes
    // it.
    if (guard_type != "unbothered")
        guard_type = g;
}

void DynamicSoldier::faceLeft() { set_facing(false); }
void DynamicSoldier::faceRight() { set_facing(true); }
void DynamicSoldier::turnBehind() { set_facing(!facingRight); }

void DynamicSoldier::face(Node* target) {
    if (auto* at = dynamic_cast<Node2D*>(target))
        face_toward(at->get_global_position().x);
}

void DynamicSoldier::say(const std::string& text, double decay) {
    call_if_offered(get_node_or_null("speech"), "say", {text, decay});
}

void DynamicSoldier::terrain_negate() { set_collision_mask_value(teams::LAYER_TERRAIN, false); }

void DynamicSoldier::resize_head(double size) {
    if (auto* shape = dynamic_cast<Node2D*>(get_node_or_null(HEAD_SHAPE)))
        shape->scale = Vector2(size, size);
}

void DynamicSoldier::anim_play(const std::string& name) {
    engine::AnimationPlayer* anim = player_of("anim");
    // Asking for the animation that is already playing does not start it over, so a state can call
    // this on every step.
    if (!anim || anim->get_current_animation() == name)
        return;
    anim->play(name);
    for (const AnimationPose& row : ANIMATION_POSES)
        if (name == row.animation)
            pose = row.pose;
}

void DynamicSoldier::anim_peace_play(const std::string& name) {
    if (engine::AnimationPlayer* anim = player_of("anim_peace"))
        anim->play(name);
    // Only a name that is itself a pose is taken over; another peace animation leaves the pose
    // alone.
    if (listed(PEACE_POSES, name))
        pose = name;
}

void DynamicSoldier::obtain_item(const std::string& item_name, int quantity) {
    inventory.set(item_name, inventory.get(item_name, Variant(0)).as_int() + quantity);
}

// ---------------------------------------------------------------- weapons

Node* DynamicSoldier::add_weapon(const std::string& name, int magazine_content, int chamber_content) {
    const std::string path = "elements/weapon_" + name;
    Node2D* holder = weapon_holder();
    // Without a holder no weapon is made, and the warning below is the same as for a missing
    // scene.
    Node* added = holder ? instantiate_if_present(path) : nullptr;
    if (!added) {
        engine::console::warn("Weapon scene not found: " + path);
        return nullptr;
    }
    // Filled before add_child, so the weapon has its contents when it enters the tree. The holder
    // then owns it; the caller only gets a pointer to put in a slot.
    added->set("magazine_content", magazine_content);
    added->set("chamber_content", chamber_content);
    holder->add_child(added);
    return added;
}

void DynamicSoldier::dynamic_add_weapon(const std::string& name, int magazine_content, int chamber_content) {
    for (const char* name_of_slot : SLOTS) {
        Handle<Node>& held = slot(name_of_slot);
        // The first empty slot takes the weapon; with all three filled the call does nothing. The
        // weapon is not drawn here, so that takes a separate equip call.
        if (!held) {
            held = add_weapon(name, magazine_content, chamber_content);
            return;
        }
    }
}

void DynamicSoldier::equip_primary() { equip_slot("primary"); }
void DynamicSoldier::equip_secondary() { equip_slot("secondary"); }
void DynamicSoldier::equip_tertiary() { equip_slot("tertiary"); }

void DynamicSoldier::equip_weapon() {
    // Slot order is preference: the primary, if there is one, is drawn before the others. With no
    // weapon at all, the fields below are cleared so that none still names an old one.
    for (const char* name : SLOTS)
        if (slot(name)) {
            equip_slot(name);
            return;
        }
    equipped.clear();
    weapon.reset();
    holding_weapon = false;
}

// Puts everything away but leaves `weapon` on the one last held; an empty `equipped` is what tells
// that the hands are free, and weapon_in_hand goes by it. dropWeapon relies on this, as it reads
// `weapon` right after calling here.
void DynamicSoldier::unequip() {
    for (const char* name : SLOTS)
        hide_weapon(slot(name).get());
    equipped.clear();
    holding_weapon = false;
}

void DynamicSoldier::dropWeapon() {
    unequip();
    Node* held = weapon.get();
    if (!drops_weapons || !held)
        return;  // put away: it stays in its slot, hidden
    if (!drop_hand_weapon(held, this))
        return;  // no level to drop it in: it stays too
    // The slot is emptied before the node is freed: queue_free leaves the node alive until the end
    // of the frame, and equip_weapon could otherwise draw it again.
    for (const char* name : SLOTS)
        if (slot(name).get() == held)
            slot(name).reset();
    held->queue_free();
    weapon.reset();
}

void DynamicSoldier::drop() {
    if (!holding_weapon)
        return;
    call_deferred("dropWeapon");
    // Cleared at once although the drop itself is deferred, so a second call in the same frame
    // does not ask for another drop.
    holding_weapon = false;
}

bool DynamicSoldier::has_weapon() const {
    return primary.is_valid() || secondary.is_valid() || tertiary.is_valid();
}

Node* DynamicSoldier::weapon_in_hand() const { return equipped.empty() ? nullptr : weapon.get(); }

std::string DynamicSoldier::get_weapon_category() const {
    Node* held = weapon.get();
    return held ? held->get("category").as_string() : "none";
}

void DynamicSoldier::event_equipRanged() {
    // An equipped firearm is not looked at first: the search goes by slot order, so the first
    // firearm found is drawn.
    if (!take_first(false))
        engine::console::warn("No ranged weapon found.");
}

void DynamicSoldier::event_useMelee() {
    if (take_first(true))
        call_if_offered(weapon.get(), "use");
    else
        engine::console::warn("No melee weapon found.");
}

void DynamicSoldier::event_useWeapon() {
    if (alive)  // a shot still pending when its soldier fell is never fired
        call_if_offered(weapon.get(), "use");
}

void DynamicSoldier::event_weaponDown() {
    if (auto* held = dynamic_cast<Node2D*>(weapon.get()))
        held->rotation = engine::deg_to_rad(WEAPON_REST_ANGLE);
}

void DynamicSoldier::aim_weapon(const Variant& target, const std::string& modifier, double value) {
    if (!weapon)
        return;
    Vector2 at;
    // The target may be a point or a node; other kinds leave the soldier as it is. A node that
    // names a centerOfMass is aimed at there, otherwise at its own origin.
    if (const Vector2* point = target.get_if<Vector2>()) {
        at = *point;
    } else if (auto* node = dynamic_cast<Node2D*>(target.as_object())) {
        auto* mass = node->has_member("centerOfMass") ? dynamic_cast<Node2D*>(node->get("centerOfMass").as_object())
                                                      : nullptr;
        at = (mass ? mass : node)->get_global_position();
    } else {
        return;
    }
    // Only the height is changed. As y grows downwards, "-" with 30 takes a point at y 500 to 470,
    // which is higher on the screen. "*" scales the world coordinate itself, and another modifier
    // changes nothing.
    if (modifier == "+")
        at.y += value;
    else if (modifier == "-")
        at.y -= value;
    else if (modifier == "*")
        at.y *= value;
    face_toward(at.x);
    point_weapon_at(at);
}

bool DynamicSoldier::check_blocker() {
    auto* held = dynamic_cast<Node2D*>(weapon.get());
    auto* ray = dynamic_cast<engine::RayCast2D*>(get_node_or_null(BLOCK_CHECKER));
    if (!held || !ray)
        return false;
    // Beside the weapon in the holder, the ray takes its turn in the same (mirrored) frame.
    if (ray->get_parent() == held->get_parent())
        ray->rotation = held->rotation;
    else
        ray->set_global_rotation(held->get_global_rotation());
    // The ray lies along the weapon by now, so a hit means that something its mask covers stands
    // in the line of fire.
    return seen_by(ray) != nullptr;
}

// ---------------------------------------------------------------- what the states ask

double DynamicSoldier::get_enemy_distance() const {
    Node2D* foe = enemy_node();
    // Only the horizontal distance counts. Without an enemy it is infinite, so the range tests
    // built on it fail without a test of their own.
    return foe ? std::abs(foe->get_global_position().x - get_global_position().x)
               : std::numeric_limits<double>::infinity();
}

bool DynamicSoldier::is_enemy_in_melee_range(double buffer) const {
    Node2D* foe = enemy_node();
    // Height is tested apart, because the distance below ignores it: an enemy straight overhead
    // would otherwise be at distance 0.
    if (!foe || std::abs(foe->get_global_position().y - get_global_position().y) > MELEE_HEIGHT)
        return false;
    // The buffer widens the reach: with a melee_range of 120 and the default 20, an enemy 140 px
    // away still counts.
    return get_enemy_distance() <= melee_range + buffer;
}

bool DynamicSoldier::is_enemy_in_fire_range(double buffer) const { return get_enemy_distance() <= fire_range + buffer; }

void DynamicSoldier::crouch_chance() {
    if (crouching)
        return;
    engine::Rng& random = engine::rng();
    // Half the calls end here, so the chance below is halved overall: in "alert" with combat 1.2
    // it is capped at 1 and gives 50 %, in "guard" with physique 0.8 it gives 40 %.
    if (random.randf() < 0.5)
        return;
    if (Node2D* foe = enemy_node()) {
        const double d = foe->get_global_position().distance_to(get_global_position());
        // With a melee_range of 120, an enemy within 170 px keeps it standing. Without an enemy
        // the distance plays no part.
        if (d > fire_range || d <= melee_range + 50.0)
            return;  // too far to shoot, or so near that it must fight standing
    }
    // Stays 0 in a context other than these two, so the soldier does not crouch there.
    double chance = 0.0;
    if (context == "alert")
        chance = std::min(combat, 1.0);
    else if (context == "guard")
        chance = std::min(physique, 1.0);
    if (random.randf() < chance)
        anim_play("crouch");
}

bool DynamicSoldier::should_task() const {
    Node2D* errand = task_node();
    return errand && errand->get_global_position().distance_to(get_global_position()) <= TASK_REACH;
}

void DynamicSoldier::do_task() {
    Node2D* errand = task_node();
    // A task that is gone or offers no do_task sends the soldier back to deciding, so the call
    // still leads to a next step.
    if (errand && errand->has_method("do_task"))
        errand->call("do_task", this);
    else
        change_state("decide_context", Dictionary());
}

Node2D* DynamicSoldier::task_node() const { return in_level(task); }
Node2D* DynamicSoldier::objective_node() const { return in_level(objective); }
Node2D* DynamicSoldier::enemy_node() const { return in_level(enemy); }

bool DynamicSoldier::is_droppable(const Node* errand) const {
    return errand && errand->has_member("task_name") && array_has(droppable_tasks, errand->get("task_name").as_string());
}

std::string DynamicSoldier::current_state_name() const {
    StateMachineSoldier* m = machine();
    SoldierState* state = m ? m->current_state.get() : nullptr;
    if (!state)
        return "";
    std::string name = state->get_name();
    // Lower case makes the name comparable with lists such as eyes_uninterruptible_states, whose
    // entries must be lower case too. Only the case changes: "Attack_Melee" matches
    // "attack_melee", "AttackMelee" does not. The unsigned char keeps negative values out of
    // tolower, which does not allow them.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

StateMachineSoldier* DynamicSoldier::machine() const {
    return dynamic_cast<StateMachineSoldier*>(get_node_or_null(STATE_MACHINE));
}

// ---------------------------------------------------------------- what the movement and idle states ask

Node2D* DynamicSoldier::nominee_node() const { return in_level(nominated_enemy); }

void DynamicSoldier::sense_play(const std::string& name) {
    if (engine::AnimationPlayer* search = player_of("sense_anim"))
        search->play(name);
}

// ---------------------------------------------------------------- body actions

void DynamicSoldier::event_toCrouch() {
    velocity.x = 0.0;
    anim_play("crouch");
}

void DynamicSoldier::event_toStand() { anim_play("toStand"); }

void DynamicSoldier::event_kick() {
    velocity.x = 0.0;
    if (engine::AnimationPlayer* anim = player_of("anim")) {
        // Goes past anim_play, which would ignore a kick while one is playing; stopping first
        // starts it from the beginning. "kick" is not in the pose table either, so the pose is set
        // by hand below.
        anim->stop();
        anim->play("kick");
    }
    pose = "stand";
}

void DynamicSoldier::event_jump() { velocity.y = JUMP_SPEED; }

void DynamicSoldier::enable_kick_hurtbox() {
    for (Node* area : kick_reach.current()) {
        // The kick reaches areas, which can be single parts of a body; main_body_of leads from the
        // part to whoever it belongs to. The kicker's own parts are passed over.
        auto* victim = dynamic_cast<Node2D*>(main_body_of(area));
        if (!victim || victim == this)
            continue;
        call_if_offered(victim, "damage", {kick_damage});
        // A victim at x 300 kicked from x 200 gets 1 and is pushed right; from x 400 it gets -1.
        call_if_offered(victim, "kicked", {sign_of(victim->get_global_position().x - get_global_position().x)});
        // Stopping here also keeps a victim with several areas in reach from being hurt once for
        // each of them.
        return;  // one victim a kick
    }
}

void DynamicSoldier::sound_kick() {
    if (auto* audio = find_service<Audio>(this, "audio"))
        audio->sound("elements/sound_kick", get_global_position());
}

void DynamicSoldier::add_bladeOnFlesh() {
    if (auto* audio = find_service<Audio>(this, "audio"))
        audio->sound("elements/sound_bladeOnFlesh", get_global_position());
}

void DynamicSoldier::safe_audio(const std::string& player, double chance) {
    // One voice at a time: while one of the eight players is sounding, a new one is refused. A
    // chance of 1 speaks whenever the voice is free, 0.3 in about three calls of ten.
    if (voice_playing() || engine::rng().randf() > chance)
        return;
    if (Node* voice = get_node_or_null("audio/" + player))
        voice->call("play");
}

void DynamicSoldier::attempt_audio(Node* player, const std::string& path) {
    if (!player) {
        engine::console::warn("attempt_audio: node is not valid");
        return;
    }
    // With an unknown path the player keeps the stream it had.
    if (!engine::stream_library::is_known(path)) {
        engine::console::warn("attempt_audio: path does not exist -> " + path);
        return;
    }
    player->set("stream", path);
}

void DynamicSoldier::emit_done(const std::string& signal) {
    if (!listed(DONE_SIGNALS, signal)) {
        engine::console::warn(get_name() + ": \"" + signal + "\" is no signal an animation may emit");
        return;
    }
    // The walk and run states' signals name the state that arrived.
    if (signal == "walk_done" || signal == "run_done")
        emit_signal(signal, Variant(machine() ? machine()->current_state.get() : nullptr));
    else
        emit_signal(signal);
}

void DynamicSoldier::handle_vision() {
    engine::RayCast2D* ray = eyes.get();
    if (!canSee || !ray)
        return;
    Node* seen = seen_by(ray);
    if (!seen || !seen->is_in_group("soldier"))
        return;  // nobody, or a wall in the way
    // The known enemy staying in view does not start a new decision on each look.
    if (context == "alert" && seen == enemy.get())
        return;
    // Sides are not compared here: whom the ray can hit is settled by its mask, which team_senses
    // sets. The signal below reports the sighting itself, so it also goes out when beAlerted
    // turned the alert away.
    beAlerted("set", seen);
    emit_signal("soldier_alerted");
}

// ---------------------------------------------------------------- name label

void DynamicSoldier::toggle_name(bool shown) {
    Node* label = get_node_or_null(NAME_LABEL);
    if (!label)
        return;
    // Filled only while empty, so a text set in the scene stays, and a character_name changed
    // after the first showing does not appear.
    if (label->get("text").as_string().empty())
        label->set("text", character_name);
    show_node(label, shown);
}

void DynamicSoldier::_on_select_mouse_entered() { toggle_name(true); }
void DynamicSoldier::_on_select_mouse_exited() { toggle_name(false); }

void DynamicSoldier::_on_select_pressed() {
    if (character_name.empty())
        return;
    if (G* g = G::of(this))
        g->message(character_name);
}

void DynamicSoldier::_on_changed_team() { process_team(); }

// ---------------------------------------------------------------- private

engine::AnimationPlayer* DynamicSoldier::player_of(const char* path) const {
    return dynamic_cast<engine::AnimationPlayer*>(get_node_or_null(path));
}

Node2D* DynamicSoldier::weapon_holder() const { return dynamic_cast<Node2D*>(get_node_or_null(WEAPON_HOLDER)); }

// Returns the handle itself, so callers can fill or empty the slot through it. A name other than
// "secondary" or "tertiary" gives the primary.
Handle<Node>& DynamicSoldier::slot(const std::string& name) {
    if (name == "secondary")
        return secondary;
    if (name == "tertiary")
        return tertiary;
    return primary;
}

void DynamicSoldier::equip_slot(const std::string& name) {
    Node* drawn = slot(name).get();
    // An empty slot changes nothing, and the weapon in hand stays drawn.
    if (!drawn)
        return;
    for (const char* other : SLOTS)
        if (name != other)
            hide_weapon(slot(other).get());
    show_node(drawn, true);
    drawn->set("input", true);
    weapon = drawn;
    equipped = name;
    weapon_attack_rate = drawn->get("attack_rate").as_float();
    holding_weapon = true;
    // set_facing only tells the weapon that `weapon` points at, so one that was put away may still
    // hold an old facing; it is brought up to date here.
    if (drawn->has_member("facing"))
        drawn->set("facing", facingRight ? "right" : "left");
}

void DynamicSoldier::hide_weapon(Node* held) {
    if (!held)
        return;
    show_node(held, false);
    held->set("input", false);
    held->set("equippedByPlayer", false);
}

void DynamicSoldier::face_toward(double x) {
    // A point exactly at the soldier's own x turns it right.
    if (x < get_global_position().x)
        faceLeft();
    else
        faceRight();
}

void DynamicSoldier::set_facing(bool right) {
    facingRight = right;
    // The absolute value keeps the figure's size and makes repeated calls harmless: 0.8 becomes
    // -0.8 facing left and stays there on a second call.
    if (auto* figure = dynamic_cast<Node2D*>(get_node_or_null(FIGURE)))
        figure->scale.x = right ? std::abs(figure->scale.x) : -std::abs(figure->scale.x);
    if (Node* held = weapon.get(); held && held->has_member("facing"))
        held->set("facing", right ? "right" : "left");
}

void DynamicSoldier::point_weapon_at(Vector2 at) {
    auto* held = dynamic_cast<Node2D*>(weapon.get());
    if (!held)
        return;
    // Measured in the holder's frame, which carries the figure's mirror.
    const auto* parent = dynamic_cast<Node2D*>(held->get_parent());
    const Vector2 local = parent ? parent->to_local(at) : at;
    // The angle runs from the weapon's own place in the holder to the target: with the weapon at
    // (10, 0) and the target at (40, 30) in that frame, the difference (30, 30) gives 45 degrees.
    held->rotation = (local - held->position).angle();
}

// Blades are told by their kind rather than by their name: the "manna" is a firearm.
bool DynamicSoldier::is_blade(const Node* held) const {
    return held && held->get("category").as_string() == "melee";
}

bool DynamicSoldier::take_first(bool blade) {
    for (const char* name : SLOTS) {
        Node* held = slot(name).get();
        // The first weapon of the wanted kind in slot order wins. When none is found nothing has
        // been put away, so the present weapon stays in hand.
        if (held && is_blade(held) == blade) {
            unequip();
            equip_slot(name);
            return true;
        }
    }
    return false;
}

bool DynamicSoldier::voice_playing() const {
    return std::any_of(VOICES.begin(), VOICES.end(), [this](const char* voice) {
        Node* player = get_node_or_null(std::string("audio/") + voice);
        return player && player->get("playing").booleanize();
    });
}

// The world as the last physics step left it, as bullets see it: a soldier's look then costs one
// ray, not a sync of every body in the level (all soldiers look on the same step).
Node* DynamicSoldier::seen_by(const engine::RayCast2D* ray) const {
    engine::PhysicsWorld* world = physics_world();
    if (!world || !ray->is_inside_tree())
        return nullptr;
    // Both ends go through the ray's global transform, so its rotation and any mirroring above it
    // count. The soldier's own body is left out of the query.
    const engine::Transform2D from = ray->get_global_transform();
    const engine::QueryFilter filter{uint32_t(ray->collision_mask), {get_instance_id()}, ray->collide_with_bodies,
                                     ray->collide_with_areas, true};
    const auto hit = world->intersect_ray(from.origin, from.xform(ray->target_position), filter);
    // The hit carries an id rather than a pointer; a collider that is no Node gives null, the same
    // answer as no hit.
    return hit ? dynamic_cast<Node*>(engine::ObjectDB::get(hit->collider)) : nullptr;
}

void DynamicSoldier::team_senses() {
    engine::RayCast2D* ray = eyes.get();
    if (!ray)
        return;
    // A ray only has a mask, so 0 fills the place of the layer and only the mask is taken back.
    // process_team calls this at each change of team, so the eyes follow the new side.
    const teams::TeamBits now = teams::with_team({0, uint32_t(ray->collision_mask)}, teams::Role::SENSES, team);
    ray->collision_mask = now.mask;
}

}  // namespace game

// The player as a victim of damage: part hits and the other damage entry points, healing,
// respawning at the scene's spawn points while it has extra lives, death with the hand-over to
// its corpse and the retry overlay; and its camera with three zoom modes.

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/area_2d.h"
#include "engine/render/camera_2d.h"
#include "engine/scene/scene_tree.h"
#include "game/components/outfit.h"
#include "game/elements/movement.h"
#include "game/elements/player.h"
#include "game/elements/rigid_hat.h"
#include "game/script/audio.h"
#include "game/script/corpse_handover.h"
#include "game/script/damageable.h"
#include "game/script/g.h"
#include "game/script/place_in_scene.h"
#include "game/script/service.h"
#include "game/script/teams.h"

namespace game {

namespace {

using engine::Node;
using engine::Node2D;
using engine::Vector2;

constexpr const char* HEAD_AREA = "sprite/hip/body/head/head/area_head";
constexpr const char* TORSO = "sprite/hip/body/body";  // where the corpse is laid
constexpr const char* RETRY_OVERLAY = "elements/death";
constexpr const char* ZOOM_SOUND = "elements/sound_camera_zoom";
constexpr const char* RESPAWNED = "You respawned.";
constexpr const char* INSECT_BIT = "An insect bit you!";
constexpr double DEFAULT_ARTILLERY_DAMAGE = 100.0;

// `hit_part` picks a row by index, so these rows, the numbers passed by the `hit_` methods and
// BODY_PARTS must keep one order. A row left out at the end would still compile, as a null name
// with damage 0.
struct PartHit {
    const char* part;
    double damage;
    bool cripples;
};
// In the order of BODY_PARTS.
constexpr std::array<PartHit, BODY_PARTS.size()> PART_HITS = {{
    {"head", 30, false},
    {"body", 18, false},
    {"leg_left", 10, true},
    {"leg_right", 10, true},
    {"shin_left", 7, true},
    {"shin_right", 7, true},
}};

// A larger zoom shows the world larger. Each mode names the mode each camera key goes to; its own
// name where the key does nothing.
struct CameraMode {
    const char* name;
    double zoom;
    const char* zoom_out;  // the "-" key
    const char* zoom_in;   // the "+" key
    const char* cycle;     // the cycle key
};
// From `far`, the "+" key goes to `normal`, then `near`, and stays there. The cycle key runs
// normal, near, far and back to normal. A name used in the last three columns must have its own
// row, or the switch to it does nothing.
constexpr CameraMode CAMERA_MODES[] = {
    {"normal", 0.9, "far", "near", "near"},
    {"near", 1.4, "normal", "near", "far"},
    {"far", 0.75, "far", "normal", "normal"},
};
constexpr Vector2 CAMERA_OFFSET{0, -200};

constexpr double ANT_BITE = 1.0;
constexpr double INSECT_BITE = 0.5;

/// A bite says so, then hurts; not an invincible player.
void bitten(Player& player, double amount) {
    // Tested ahead of the message: `damage` would refuse the hit by itself, but the player would
    // still be told of a bite.
    if (player.invincible)
        return;
    if (G* g = G::of(&player))
        g->message(INSECT_BIT);
    player.damage(amount);
}

const CameraMode* camera_mode_named(const std::string& name) {
    const auto found = std::find_if(std::begin(CAMERA_MODES), std::end(CAMERA_MODES),
                                    [&](const CameraMode& m) { return name == m.name; });
    return found == std::end(CAMERA_MODES) ? nullptr : found;
}

}  // namespace

void Player::bind_damage(engine::Binder<Player>& b) {
    BIND_METHOD(b, hit_head);
    BIND_METHOD(b, hit_body);
    BIND_METHOD(b, hit_leg_left);
    BIND_METHOD(b, hit_leg_right);
    BIND_METHOD(b, hit_shin_left);
    BIND_METHOD(b, hit_shin_right);
    BIND_METHOD(b, damage);
    BIND_METHOD(b, damage_by_artillery, DEFAULT_ARTILLERY_DAMAGE);
    BIND_METHOD(b, damage_by_shard);
    BIND_METHOD(b, ant_bite);
    BIND_METHOD(b, insect_bite);
    BIND_METHOD(b, bleed);
    BIND_METHOD(b, heal);
    BIND_METHOD(b, change_invincibility);
    BIND_METHOD(b, isDead);
    BIND_METHOD(b, respawn);
    BIND_METHOD(b, die);
    BIND_METHOD(b, simulate_death);
    BIND_METHOD(b, add_dead);
    BIND_METHOD(b, add_death);
    BIND_METHOD(b, dropHat);
    BIND_METHOD(b, _on_area_area_shape_entered);
    BIND_METHOD(b, setup_camera);
    BIND_METHOD(b, cam_change_mode);
    BIND_METHOD(b, camera_mode);
    BIND_METHOD(b, mobile_camera_cycle);
}

// ---------------------------------------------------------------- damage

void Player::hit_head() {
    // Comes before `hit_part`, which may kill: afterwards `alive` would be false and the deadly
    // headshot would be silent.
    if (alive)
        call_if_offered(get_node_or_null(HEAD_AREA), "sound_headshot");
    hit_part(0);
}
void Player::hit_body() { hit_part(1); }
void Player::hit_leg_left() { hit_part(2); }
void Player::hit_leg_right() { hit_part(3); }
void Player::hit_shin_left() { hit_part(4); }
void Player::hit_shin_right() { hit_part(5); }

void Player::hit_part(size_t part) {
    const PartHit& hit = PART_HITS[part];
    // May already kill. With 8 health, a leg hit leaves -2 and `die` runs inside this call, yet
    // the corpse is still held here because `add_dead` is deferred, so the wound below reaches it.
    damage(hit.damage);
    // Written at once, so wounds taken before a respawn still reach the corpse.
    mark_corpse_wound(dead_body.get(), hit.part);
    if (hit.cripples)
        cripple();
    isDead();
}

void Player::damage(double amount) {
    G* g = G::of(this);
    // Stands before the check below, so the hit effect also plays on an invincible or dead player.
    if (g && g->gore)
        call_if_offered(get_node_or_null("c_hit"), "hit");
    if (invincible || !alive)
        return;
    call_if_offered(hud(), "hurt");
    if (g)
        g->player_health -= amount;  // not clamped: it may go below 0
    // Runs before the signal, so listeners see the settled health. With 10 health, one extra life
    // and a hit of 18, health drops to -8, the respawn refills it, and `player_healthChanged`
    // follows with the full value.
    isDead();
    emit_signal("player_healthChanged");
}

void Player::damage_by_artillery(double amount) {
    if (invincible)
        return;
    // An explosion leaves a fixed set of wounds and replaces the earlier flags. They are set
    // before `damage`, since a deadly hit copies them to the corpse inside that call.
    hit_in_body = hit_in_leg_right = hit_in_shin_left = true;
    hit_in_head = hit_in_leg_left = hit_in_shin_right = pulverized = false;
    damage(amount);
    isDead();
}

void Player::damage_by_shard(double amount) {
    // Footwear stops shards completely; there is no reduced damage.
    if (!invincible && barefoot)
        damage(amount);
}

void Player::ant_bite() { bitten(*this, ANT_BITE); }
void Player::insect_bite() { bitten(*this, INSECT_BITE); }

// The player never drains what it bleeds: bleeding costs it no health.
void Player::bleed(double total, double rate) {
    total_bleed += total;
    bleed_amount += rate;
}

void Player::heal(double amount) {
    if (amount <= 0.0)
        return;
    // Capped at `max_health`: 95 plus 20 gives 100. Health already above the cap is brought down
    // to it.
    if (G* g = G::of(this))
        g->player_health = std::min(g->player_health + amount, max_health);
    isDead();
    emit_signal("player_healthChanged");
}

void Player::change_invincibility(bool what) { invincible = what; }

void Player::isDead() {
    // Despite its name this returns nothing: it checks health and starts the death or the respawn.
    // Without `G` there is no health to judge, so nothing happens.
    const G* g = G::of(this);
    // A player already dead neither dies again nor comes back.
    if (!alive || !g || g->player_health > 0.0)
        return;
    // `lives` counts extra lives: with 2 the player respawns twice and the third death is final.
    if (lives <= 0)
        die();
    else
        respawn();
}

// ---------------------------------------------------------------- respawn and death

void Player::respawn() {
    auto* spawn = dynamic_cast<Node2D*>(get_tree()->get_first_node_in_group("spawn"));
    // A scene without a spawn point turns the respawn into a death, whatever `lives` says.
    if (!spawn) {
        die();
        return;
    }
    G* g = G::of(this);
    if (g)
        g->message(RESPAWNED);
    set_global_position(spawn->get_global_position());
    // Both copies are refilled; `player_health` is the one `isDead` reads, so leaving it at or
    // below 0 would set off another death.
    health = max_health;
    if (g)
        g->player_health = max_health;
    lives -= 1;
    call_if_offered(hud(), "process_hearts", {lives});
    emit_signal("player_respawned");
}

void Player::die() {
    // Makes a second call harmless, so the hand-over and the deferred steps are not repeated.
    if (!alive || invincible)
        return;
    if (engine::AnimationPlayer* a = anim())
        a->stop();
    if (has_method("dropWeapon"))
        call_deferred("dropWeapon");
    call_deferred("dropHat");
    call_deferred("add_death");
    // Cleared before the signal, so a listener that hurts the player again is turned away by the
    // checks on `alive`.
    alive = false;
    // Done at once, while `add_dead` is deferred, so the corpse has its look before it enters the
    // scene.
    hand_over_to_corpse();
    emit_signal("player_died");
    call_deferred("add_dead");
    simulate_death();
}

void Player::hand_over_to_corpse() {
    CorpseHandover look;
    look.pose = pose;
    look.dress_as(get_node_as<Outfit>("outfit"));
    // The same part order as PART_HITS: head, body, legs, shins, left before right.
    look.wounds = {hit_in_head, hit_in_body, hit_in_leg_left, hit_in_leg_right, hit_in_shin_left, hit_in_shin_right};
    look.pulverized = pulverized;
    corpse_handover(dead_body.get(), look);
}

void Player::simulate_death() {
    // Does not touch `alive`, so calling this alone puts the player out of action without a death.
    input = false;
    if (Movement* m = movement())
        m->input = false;
    if (Node2D* body = figure())
        body->hide();
    // The hidden figure's parts no longer stop bullets or meet blades.
    for (engine::CollisionObject2D* part : teams::listed_colliders(*this, area_parts))
        if (auto* area = dynamic_cast<engine::Area2D*>(part))
            area->set_monitorable(false);
    // Ends aiming, firing and falling along with the step. The node itself stays in the scene, and
    // the deferred calls from `die` still need its position.
    set_physics_process(false);
    if (Node* shape = get_node_or_null("collision"))
        shape->queue_free();
    // Searches through this group no longer find the player.
    remove_from_group("soldier");
}

void Player::add_dead() {
    // The corpse is laid at the torso, not at the player's origin, which serves as the fallback
    // when the torso node is missing.
    const auto* torso = get_node_as<Node2D>(TORSO);
    add_corpse(this, dead_body.get(), torso ? torso->get_global_position() : get_global_position(), !facingRight);
}

// Not to be confused with `add_dead`: this places the retry overlay, the other the corpse.
void Player::add_death() { place_in_current_scene(this, instantiate_if_present(RETRY_OVERLAY), get_global_position()); }

void Player::dropHat() { throw_outfit_hat(this, wearingHat); }

void Player::_on_area_area_shape_entered(int64_t, Node* area, int, int) {
    // Takes off the hat without hurting; health is lost through the `hit_` methods. Deferred, so
    // that the scene does not change during the overlap callback.
    if (area && area->is_in_group("bullet"))
        call_deferred("dropHat");
}

// ---------------------------------------------------------------- camera

void Player::setup_camera() {
    // Comes first because it sets the whole camera offset and the zoom.
    cam_change_mode(cam_mode);
    // With both at 0, later turns through `face` keep the camera centred.
    camPositionFacingRight = 0.0;
    camPositionFacingLeft = 0.0;
    auto* cam = get_node_as<engine::Camera2D>("cam");
    if (!cam)
        return;
    cam->offset.x = 0.0;
    // A limit of 0 keeps the camera's own.
    const auto limit = [](int& side, double value) {
        // Tested before rounding, so a limit at exactly 0 can still be had: 0.4 passes the test
        // and rounds to 0.
        if (value != 0.0)
            side = int(std::lround(value));
    };
    limit(cam->limit_left, cam_limit_left);
    limit(cam->limit_right, cam_limit_right);
    limit(cam->limit_bottom, cam_limit_bottom);
    limit(cam->limit_top, cam_limit_top);
}

void Player::cam_change_mode(const std::string& mode) {
    const CameraMode* found = camera_mode_named(mode);
    if (!found)
        return;
    if (auto* cam = get_node_as<engine::Camera2D>("cam")) {
        cam->zoom = Vector2(found->zoom, found->zoom);
        cam->offset = CAMERA_OFFSET;
    }
    // Stored even without a camera node, so the zoom keys keep stepping from the right mode. An
    // unknown name has already returned and leaves the old mode in force.
    cam_mode = mode;
}

void Player::camera_mode(const std::string& step) {
    const CameraMode* current = camera_mode_named(cam_mode);
    if (!current || (step != "-" && step != "+"))
        return;
    const std::string next = step == "-" ? current->zoom_out : current->zoom_in;
    // At the end of the range, such as "-" in `far`, the key neither zooms nor sounds.
    if (next == cam_mode)
        return;
    cam_change_mode(next);
    if (auto* audio = find_service<Audio>(this, "audio"))
        audio->sound(ZOOM_SOUND, get_global_position());
}

void Player::mobile_camera_cycle() {
    if (camLocked)
        return;
    // An unknown mode stays as it is, but the key still sounds.
    if (const CameraMode* current = camera_mode_named(cam_mode))
        cam_change_mode(current->cycle);
    if (auto* audio = find_service<Audio>(this, "audio"))
        audio->sound(ZOOM_SOUND, get_global_position());
}

}  // namespace game

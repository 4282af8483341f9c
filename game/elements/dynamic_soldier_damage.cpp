// The dynamic soldier's hits, damage and death: what ends a fight. Bullets strike the parts
// (`hit_<part>`), kicks, blades and butt strokes call `damage`, shards `damage_by_shard`,
// shells `damage_by_artillery`. A death leaves the weapon in hand now and then, coins in the
// frontlines, the hat and the corpse, and may cost the player gold.
#include "engine/core/console.h"
#include "engine/core/rng.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/scene_tree.h"
#include "game/components/outfit.h"
#include "game/elements/dynamic_soldier.h"
#include "game/elements/rigid_hat.h"
#include "game/script/audio.h"
#include "game/script/census.h"
#include "game/script/corpse_handover.h"
#include "game/script/damageable.h"
#include "game/script/g.h"
#include "game/script/place_in_scene.h"
#include "game/script/service.h"
#include "game/script/units.h"
#include "game/script/vfx.h"

namespace game {

namespace {

constexpr const char* HIT_FLASH = "c_hit";
constexpr const char* HEAD_AREA = "sprite/hip/body/head/head/area_head";
constexpr const char* BODY_WOUND = "sprite/hip/body/body/body_hit";
constexpr const char* CORPSE_SCENE = "elements/dead_infectable";
constexpr const char* COIN_SCENE = "elements/coin";
constexpr const char* BLOOD = "elements/blood";
constexpr int MOST_COINS = 4;
constexpr int COIN_MIN = 1, COIN_MAX = 3;   // gold each
constexpr int COIN_SPREAD = 50;             // px to either side of the head
constexpr int COIN_RISE_MIN = 10, COIN_RISE_MAX = 30;  // px above it

}  // namespace

void DynamicSoldier::bind_damage(engine::Binder<DynamicSoldier>& b) {
    BIND_SETTING(b, regen_amount, 0.0);
    BIND_METHOD(b, hit_head);
    BIND_METHOD(b, hit_body);
    BIND_METHOD(b, hit_leg_left);
    BIND_METHOD(b, hit_leg_right);
    BIND_METHOD(b, hit_shin_left);
    BIND_METHOD(b, hit_shin_right);
    BIND_METHOD(b, damage);
    BIND_METHOD(b, damage_by_shard);
    BIND_METHOD(b, damage_by_artillery, SHELL_DAMAGE);
    BIND_METHOD(b, bleed);
    BIND_METHOD(b, effect_heal);
    BIND_METHOD(b, effect_bandage);
    BIND_METHOD(b, effect_boostRegen);
    BIND_METHOD(b, bandage_leg_left);
    BIND_METHOD(b, bandage_leg_right);
    BIND_METHOD(b, bandage_shin_left);
    BIND_METHOD(b, bandage_shin_right);
    BIND_METHOD(b, cripple);
    BIND_METHOD(b, isDead);
    BIND_METHOD(b, die);
    BIND_METHOD(b, dropHat);
    BIND_METHOD(b, _on_area_area_shape_entered);
    BIND_METHOD(b, update_census);
    BIND_METHOD(b, add_gold);
    BIND_METHOD(b, add_dead);
    BIND_METHOD(b, evaluate_pose);
}

// ---------------------------------------------------------------- hits

// A head shot is silent: it alerts nobody, and only its sound tells of it.
void DynamicSoldier::hit_head() {
    hit_part(hit_in_head, HEAD_DAMAGE, false);
    call_if_offered(get_node_or_null(HEAD_AREA), "sound_headshot");
}

void DynamicSoldier::hit_body() { hit_part(hit_in_body, BODY_DAMAGE, true); }
void DynamicSoldier::hit_leg_left() { hit_limb(hit_in_leg_left); }
void DynamicSoldier::hit_leg_right() { hit_limb(hit_in_leg_right); }
void DynamicSoldier::hit_shin_left() { hit_limb(hit_in_shin_left); }
void DynamicSoldier::hit_shin_right() { hit_limb(hit_in_shin_right); }

// The alert comes first, so a soldier that survives the hit turns on the fight. The wound is
// marked on an invincible soldier too: a later death hands it to the corpse.
void DynamicSoldier::hit_part(bool& wound, double amount, bool alerts) {
    if (!alive)
        return;
    if (alerts)
        beAlerted();
    wound = true;
    damage(amount);
}

void DynamicSoldier::hit_limb(bool& wound) {
    hit_part(wound, LIMB_DAMAGE, true);
    cripple();
}

void DynamicSoldier::damage(double amount) {
    const G* g = G::of(this);
    if (!g || g->gore)
        call_if_offered(get_node_or_null(HIT_FLASH), "hit");
    if (invincible || !alive)
        return;
    update_census();  // the record keeps the health from before this hit
    health -= amount;
    isDead();
}

void DynamicSoldier::damage_by_shard(double amount) {
    if (!invincible && alive && barefoot)
        damage(amount);
}

void DynamicSoldier::damage_by_artillery(double amount) {
    if (invincible || !alive)
        return;
    hit_in_head = false;
    hit_in_body = true;
    hit_in_leg_left = false;
    hit_in_leg_right = true;
    hit_in_shin_left = true;
    hit_in_shin_right = false;
    pulverized = false;
    damage(amount);
    const G* g = G::of(this);
    if (!g || !g->gore)
        return;
    const auto* wound = get_node_as<engine::Node2D>(BODY_WOUND);
    if (auto* vfx = find_service<Vfx>(this, "vfx"))
        vfx->particle(BLOOD, wound ? wound->get_global_position() : get_global_position());
    add_bladeOnFlesh();
}

bool DynamicSoldier::isDead() {
    if (health <= 0.0)
        die();
    return !alive;
}

// ---------------------------------------------------------------- bleeding and treatment

void DynamicSoldier::bleed(double total, double rate) {
    total_bleed += total;
    bleed_amount += rate;
}

// Healing tops up to `max_health`; a strong soldier above it keeps what it has.
void DynamicSoldier::effect_heal(double amount) {
    if (health < max_health)
        health += std::min(amount, max_health - health);
}

void DynamicSoldier::effect_bandage() { bleed_amount /= 2.0; }
void DynamicSoldier::effect_boostRegen(double amount) { regen_amount += amount; }

void DynamicSoldier::bandage_leg_left() { show_bandage("sprite/hip/leg_left/leg_left/bandage"); }
void DynamicSoldier::bandage_leg_right() { show_bandage("sprite/hip/leg_right/leg_right/bandage"); }
void DynamicSoldier::bandage_shin_left() { show_bandage("sprite/hip/leg_left/shin_left/shin_left/bandage"); }
void DynamicSoldier::bandage_shin_right() { show_bandage("sprite/hip/leg_right/shin_right/shin_right/bandage"); }

void DynamicSoldier::show_bandage(const char* path) {
    if (auto* bandage = get_node_as<engine::Node2D>(path))
        bandage->show();
}

void DynamicSoldier::cripple() {
    if (!invincible)
        crippled = true;
}

// ---------------------------------------------------------------- hat and census

void DynamicSoldier::dropHat() { throw_outfit_hat(this, wearingHat); }

void DynamicSoldier::_on_area_area_shape_entered(int64_t, Node* area, int, int) {
    if (area && area->is_in_group("bullet"))
        call_deferred("dropHat");
}

void DynamicSoldier::update_census() {
    if (Census* census = Census::of(this))
        census->record_soldier(id, scene, health, primary_name, get_global_position());
}

// ---------------------------------------------------------------- death

void DynamicSoldier::die() {
    if (!alive)
        return;
    alive = false;
    if (Census* census = Census::of(this))
        census->remove_soldier(id);
    if (Units* units = Units::of(this))
        units->remove_soldier(this);
    dead.hold(instantiate_if_present(CORPSE_SCENE));
    if (!dead)
        engine::console::warn(get_name() + ": no corpse scene " + CORPSE_SCENE + "; it dies without one");
    auto& rng = engine::rng();
    if (rng.randf() < WEAPON_DROP_CHANCE)
        call_deferred("dropWeapon");
    const G* g = G::of(this);
    if (g && g->game_mode == "frontlines" && team == "foe")
        for (int64_t coins = rng.randi_range(0, MOST_COINS); coins > 0; --coins)
            call_deferred("add_gold");
    call_deferred("dropHat");
    charge_the_player();
    hand_over_to_corpse();
    emit_signal("soldier_died");
    if (dead)
        call_deferred("add_dead", dead.get());
    queue_free();  // at the end of the frame, after whatever this frame still asks of it
}

// An unarmed foe and a downed foe were no threat: killing one costs a gold coin, both two.
void DynamicSoldier::charge_the_player() {
    G* g = G::of(this);
    if (!g || team != "foe")
        return;
    if (!has_weapon())
        g->change_gold(1, "-");
    if (guard_type == "unbothered")
        g->change_gold(1, "-");
}

std::string DynamicSoldier::evaluate_pose() const {
    if (!facingRight && pose == "kneel")
        return "kneel_left";
    if (!facingRight && pose == "lay")
        return "lay_left";
    return pose;
}

void DynamicSoldier::hand_over_to_corpse() {
    CorpseHandover look;
    look.pose = evaluate_pose();
    look.dress_as(get_node_as<Outfit>("outfit"));
    look.wounds = {hit_in_head, hit_in_body, hit_in_leg_left, hit_in_leg_right, hit_in_shin_left, hit_in_shin_right};
    look.pulverized = pulverized;
    corpse_handover(dead.get(), look);
}

void DynamicSoldier::add_gold() {
    engine::Node* made = instantiate_if_present(COIN_SCENE);
    if (!made)
        return;
    auto& rng = engine::rng();
    made->set("amount", rng.randi_range(COIN_MIN, COIN_MAX));
    const auto* above = dynamic_cast<const engine::Node2D*>(head.get());
    const engine::Vector2 from = above ? above->get_global_position() : get_global_position();
    const engine::Vector2 offset(double(rng.randi_range(-COIN_SPREAD, COIN_SPREAD)),
                                 -double(rng.randi_range(COIN_RISE_MIN, COIN_RISE_MAX)));
    place_in_current_scene(this, made, from + offset);
}

void DynamicSoldier::add_dead(Node* corpse) {
    const auto* torso = dynamic_cast<const engine::Node2D*>(body.get());
    add_corpse(this, corpse, torso ? torso->get_global_position() : get_global_position(), !facingRight, infected);
}

}  // namespace game

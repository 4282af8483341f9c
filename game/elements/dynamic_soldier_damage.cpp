// The dynamic soldier's hits, damage and death: what ends a fight. Bullets strike the parts
// (`hit_<part>`), kicks, blades and butt strokes call `damage`.
#include "engine/scene/scene_tree.h"
#include "game/elements/dynamic_soldier.h"
#include "game/script/damageable.h"
#include "game/script/g.h"
#include "game/script/units.h"

namespace game {

namespace {

constexpr const char* HIT_FLASH = "c_hit";
constexpr const char* HEAD_AREA = "sprite/hip/body/head/head/area_head";

}  // namespace

void DynamicSoldier::bind_damage(engine::Binder<DynamicSoldier>& b) {
    BIND_METHOD(b, hit_head);
    BIND_METHOD(b, hit_body);
    BIND_METHOD(b, hit_leg_left);
    BIND_METHOD(b, hit_leg_right);
    BIND_METHOD(b, hit_shin_left);
    BIND_METHOD(b, hit_shin_right);
    BIND_METHOD(b, damage);
    BIND_METHOD(b, isDead);
    BIND_METHOD(b, die);
}

// A head shot is silent: it alerts nobody, and only its sound tells of it.
void DynamicSoldier::hit_head() {
    hit_part(hit_in_head, HEAD_DAMAGE, false);
    call_if_offered(get_node_or_null(HEAD_AREA), "sound_headshot");
}

void DynamicSoldier::hit_body() { hit_part(hit_in_body, BODY_DAMAGE, true); }
void DynamicSoldier::hit_leg_left() { hit_part(hit_in_leg_left, LIMB_DAMAGE, true); }
void DynamicSoldier::hit_leg_right() { hit_part(hit_in_leg_right, LIMB_DAMAGE, true); }
void DynamicSoldier::hit_shin_left() { hit_part(hit_in_shin_left, LIMB_DAMAGE, true); }
void DynamicSoldier::hit_shin_right() { hit_part(hit_in_shin_right, LIMB_DAMAGE, true); }

// The alert comes first, so a soldier that survives the hit turns on the fight.
void DynamicSoldier::hit_part(bool& wound, double amount, bool alerts) {
    if (alerts)
        beAlerted();
    wound = true;
    damage(amount);
}

void DynamicSoldier::damage(double amount) {
    const G* g = G::of(this);
    if (!g || g->gore)
        call_if_offered(get_node_or_null(HIT_FLASH), "hit");
    if (invincible || !alive)
        return;
    health -= amount;
    isDead();
}

bool DynamicSoldier::isDead() {
    if (health <= 0.0)
        die();
    return !alive;
}

void DynamicSoldier::die() {
    if (!alive)
        return;
    alive = false;
    if (Units* units = Units::of(this))
        units->remove_soldier(this);
    emit_signal("soldier_died");
    queue_free();  // at the end of the frame, after whatever this frame still asks of it
}

}  // namespace game

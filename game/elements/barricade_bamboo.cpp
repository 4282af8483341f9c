/*
 * Splits breaking into two parts: the base class counts damage and decides when to break, and a
 * derived class supplies `break_apart` to say how. The folding barricade adds its idle and unfold
 * animations, and on breaking sheds its parts and schedules its own removal.
 */
#include "game/elements/barricade_bamboo.h"

#include "engine/core/rng.h"
#include "game/script/audio.h"
#include "game/script/damageable.h"
#include "game/script/spawning.h"

namespace game {

namespace {

// What falls away from the folding barricade when it breaks: its frame, its feet and its
// hit box, so that nothing is left to stop or to strike.
constexpr const char* FRAME_PARTS[] = {"foot", "foot2", "stick2", "Null", "land_checker", "anim", "barricade", "hitbox"};

}  // namespace

void BambooBarricade::bind(engine::Binder<BambooBarricade>& b) {
    BIND_SETTING(b, health, 450.0);
    BIND_METHOD(b, damage);
    BIND_METHOD(b, _break);
}

void BambooBarricade::damage(double amount) {
    const engine::Vector2 at = get_global_position();
    play_sound(this, "elements/sound_wood_hit", at);
    if (engine::rng().randf() < CRACK_CHANCE)
        play_sound(this, "elements/sound_bamboo_crack", at);
    health -= amount;
    // From 450, two blows of 200 leave 50 and a third breaks it at -150. Later blows still sound
    // and lower `health`, but `broken` keeps them from queuing another break.
    if (health <= 0.0 && !broken) {
        broken = true;
        // Called by name, so `_break` must stay bound under exactly this string.
        call_deferred("_break");
    }
}

void BambooBarricade::_break() {
    play_sound(this, "elements/sound_broken_bamboo", get_global_position());
    break_apart();
}

REGISTER_CLASS(BarricadeBamboo, "elements/barricade_bamboo")

void BarricadeBamboo::bind(engine::Binder<BarricadeBamboo>& b) { BIND_METHOD(b, _on_land_checker_body_entered); }

void BarricadeBamboo::_ready() { call_if_offered(get_node_or_null("anim"), "play", {"idle"}); }

void BarricadeBamboo::_on_land_checker_body_entered(engine::Node*) {
    call_if_offered(get_node_or_null("anim"), "play", {"unfold"});
}

void BarricadeBamboo::break_apart() {
    for (const char* part : FRAME_PARTS)
        if (engine::Node* n = get_node_or_null(part))
            n->queue_free();
    // "blood" is not among the frame parts, so it can still emit during the last second.
    set_if_member(get_node_or_null("blood"), "emitting", true);
    free_after(this, REMAINS_TIME);
}

}  // namespace game

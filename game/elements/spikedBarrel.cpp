/*
 * Turns hurtbox contacts into damage while the barrel is fast, and a slow barrel into an item when
 * the rest timer runs out. The speed test in `rolling` divides the two, so a barrel never does
 * both at the same speed. Each hit uses up one of `damage_units`, and the last one shatters the
 * barrel. Either end frees the node.
 */
#include "game/elements/spikedBarrel.h"

#include "engine/core/rng.h"
#include "engine/physics/area_2d.h"
#include "engine/scene/scene_tree.h"
#include "game/elements/spike_fragments.h"
#include "game/script/audio.h"
#include "game/script/damageable.h"
#include "game/script/place_in_scene.h"
#include "game/script/teams.h"

namespace game {

namespace {

constexpr const char* WORLD_ITEM = "elements/item";

}  // namespace

REGISTER_CLASS(SpikedBarrel, "elements/spikedBarrel")

void SpikedBarrel::bind(engine::Binder<SpikedBarrel>& b) {
    BIND_SETTING(b, team, "ally");
    BIND_SETTING(b, min_velocity, 80.0);
    BIND_SETTING(b, damage_units, 5);
    BIND_SETTING(b, shattered, false);
    BIND_METHOD(b, _on_hurtbox_body_entered);
    BIND_METHOD(b, _on_rest_timer_timeout);
}

void SpikedBarrel::_ready() {
    // The team reaches the hurtbox only here; setting `team` later does not by itself change whom
    // it strikes.
    if (auto* hurtbox = get_node_as<engine::Area2D>("hurtbox"))
        teams::apply_team(*hurtbox, teams::Role::SPIKED_BARREL, team);
}

// The victim's own amount applies where it has one; a victim that names none takes the
// dynamic soldier's, never a call it cannot take.
void SpikedBarrel::_on_hurtbox_body_entered(engine::Node* body) {
    // `shattered` is tested because `queue_free` leaves the node alive for a while, and more
    // contacts may arrive before it goes.
    if (damage_units <= 0 || shattered || !rolling() || !body || !body->has_method("damage_by_artillery"))
        return;
    if (offers_without_arguments(body, "damage_by_artillery"))
        body->call("damage_by_artillery");
    else
        body->call("damage_by_artillery", DAMAGE_WITHOUT_DEFAULT);
    play_sound(this, CRACK_SOUND, get_global_position());
    // From the default of 5, the fifth hit brings the count to 0.
    if (--damage_units <= 0)
        shatter();
}

void SpikedBarrel::_on_rest_timer_timeout() {
    if (shattered || rolling())
        return;
    engine::Node* item = instantiate_if_present(WORLD_ITEM);
    if (item) {
        item->set("item_name", "spikedBarrel");
        item->set("quantity", 1);
    }
    place_in_current_scene(this, item, get_global_position());
    play_sound(this, CRACK_SOUND, get_global_position());
    queue_free();
}

// The whole velocity counts, falling included: (60, 60) has a length of about 84.9 and passes the
// default 80.
bool SpikedBarrel::rolling() const { return get_linear_velocity().length() >= min_velocity; }

void SpikedBarrel::shatter() {
    shattered = true;
    const engine::Vector2 at = get_global_position();
    engine::Node* scene = get_tree() ? get_tree()->get_current_scene() : nullptr;
    for (int i = 0; i < FRAGMENTS; ++i)
        if (SpikeFragment* fragment = add_spike_fragment(scene, at))
            fragment->apply_central_impulse(
                {engine::rng().randf_range(-120.0, 120.0), engine::rng().randf_range(-200.0, -60.0)});
    play_sound(this, CRACK_SOUND, at);
    queue_free();
}

}  // namespace game

/*
 * Springs once: after a wait the "in" animation arms the trap, an entering part wounds its owner,
 * and a deferred pop throws debris and schedules removal. `activated` gates the wounding, while
 * `popping` keeps several entries in one step from queuing several pops.
 */
#include "game/elements/trap_spike.h"

#include "engine/core/rng.h"
#include "engine/scene/scene_tree.h"
#include "game/elements/spike_fragments.h"
#include "game/script/damageable.h"
#include "game/script/spawning.h"
#include "game/script/vfx.h"

namespace game {

REGISTER_CLASS(TrapSpike, "elements/trap_spike")

void TrapSpike::bind(engine::Binder<TrapSpike>& b) {
    BIND_SETTING(b, team, "ally");
    BIND_SETTING(b, activated, false);
    BIND_METHOD(b, activate);
    BIND_METHOD(b, _on_damage_area_area_entered);
    BIND_METHOD(b, pop);
}

void TrapSpike::_ready() { set_spikes(); }

void TrapSpike::activate() { activated = true; }

// The person is found from the part that entered; one of the trap's own side is spared, and
// one without shins to pierce leaves the trap set.
void TrapSpike::_on_damage_area_area_entered(engine::Node* area) {
    if (!activated)
        return;
    engine::Node* person = main_body_of(area);
    if (!person || (person->has_member("team") && person->get("team").to_string() == team) ||
        !person->has_method("hit_shin_left"))
        return;
    person->call(engine::rng().randf() < 0.5 ? "hit_shin_left" : "hit_shin_right");
    // Each member is raised only if the person has it: a `total_bleed` of 20 becomes 70, and a
    // person with neither is still struck in the shin.
    for (const char* bleed : {"total_bleed", "bleed_amount"})
        if (person->has_member(bleed))
            person->set(bleed, person->get(bleed).as_float() + BLEED);
    // The pop is deferred because it clears `activated`; run at once, it would spare whoever else
    // enters in the same step.
    if (!popping) {
        popping = true;
        call_deferred("pop");
    }
}

engine::Task TrapSpike::set_spikes() {
    co_await engine::wait(this, SET_TIME, false);
    call_if_offered(get_node_or_null("anim"), "play", {"in"});
}

void TrapSpike::pop() {
    const engine::Vector2 at = get_global_position();
    spawn_particle(this, "elements/particles_mulch", at);
    for (int i = 0; i < FRAGMENTS; ++i)
        add_spike_fragment(get_tree()->get_root(), at);
    activated = false;
    if (auto* sprite = get_node_as<engine::CanvasItem>("sprite"))
        sprite->hide();
    free_after(this, REMAINS_TIME);
}

}  // namespace game

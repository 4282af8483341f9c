/*
 * Carries the fire through a one-way change from unlit to lit. `light` is reached from `_ready`
 * when the scene starts lit, or from `interacted`; it sets the flag, withdraws the prompt, starts
 * sound, flame and glow, and then opens the camp. Ember bursts and the burner depend on the same
 * `lit` flag.
 */
#include "game/elements/camp_fire.h"

#include "engine/audio/audio_stream_player_2d.h"
#include "engine/render/cpu_particles_2d.h"
#include "game/elements/fire.h"
#include "game/script/damageable.h"
#include "game/script/g.h"
#include "game/script/lv.h"
#include "game/ui/interact.h"

namespace game {

REGISTER_CLASS(CampFire, "elements/camp_fire")

void CampFire::bind(engine::Binder<CampFire>& b) {
    BIND_SETTING(b, lit, false);
    BIND_METHOD(b, interacted);
    BIND_METHOD(b, show_interact_ui);
    BIND_METHOD(b, hide_interact_ui);
    BIND_METHOD(b, _on_baga_timer_timeout);
    BIND_METHOD(b, _on_burner_body_entered);
}

void CampFire::_ready() {
    // `lit` is already true on this path, so `light` itself must not return early on it; the guard
    // against lighting twice stands in `interacted`.
    if (lit)
        light();
}

void CampFire::interacted() {
    if (!lit)
        light();
}

void CampFire::show_interact_ui() {
    if (lit)
        remove_from_group("interactable");
    else
        show_interact_prompt(this, true);
}

void CampFire::hide_interact_ui() { show_interact_prompt(this, false); }

void CampFire::_on_baga_timer_timeout() {
    const G* g = G::of(this);
    if (lit && g && g->particles)
        burst_embers(*this);
    // Restarted even when no burst was thrown, so the timer keeps going while the fire is unlit or
    // particles are off, and `light` need not start it.
    restart_embers_timer(*this, MIN_EMBERS, MAX_EMBERS);
}

// Fuel flares up in a lit fire, whatever the particles setting; the fire gains nothing from it.
void CampFire::_on_burner_body_entered(engine::Node* body) {
    // Fuel that enters an unlit fire is left alone, and `light` does not look for it later: it has
    // to enter again.
    if (!lit || !body || !body->is_in_group("fuel"))
        return;
    if (auto* blast = get_node_as<engine::CPUParticles2D>("fire_blast"))
        blast->restart();
    burst_embers(*this);
    body->queue_free();
}

void CampFire::light() {
    lit = true;
    if (Lv* lv = Lv::of(this))
        lv->lit = true;
    hide_interact_ui();
    remove_from_group("interactable");
    if (auto* crackle = get_node_as<engine::AudioStreamPlayer2D>("audio"))
        crackle->play(0.0);
    if (auto* flame = get_node_as<engine::CanvasItem>("fire")) {
        flame->show();
        call_if_offered(flame, "play", {"play"});
    }
    if (auto* glow = get_node_as<engine::CanvasItem>("light"))
        glow->show();
    open_camp();
}

// The tools vendor comes first, then the weapons vendor; with either missing, neither.
void CampFire::open_camp() {
    engine::Node* parent = get_parent();
    if (!parent)
        return;
    engine::Node* tools = parent->get_node_or_null("shop_tools");
    engine::Node* weapons = parent->get_node_or_null("shop_weapons");
    if (tools && weapons) {
        call_if_offered(tools, "spawn");
        call_if_offered(weapons, "spawn");
    }
    // The camp does not depend on the vendors: with one of them missing it is still activated.
    if (engine::Node* camp = parent->get_node_or_null("camp"))
        call_if_offered(camp->get_node_or_null("anim"), "play", {"activate"});
}

}  // namespace game

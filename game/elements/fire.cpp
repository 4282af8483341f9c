/*
 * Throws embers at irregular intervals by arming a timer with a fresh random period after each
 * burst. The two free functions work on any node that has children of the expected names, and skip
 * those it lacks.
 */
#include "game/elements/fire.h"

#include "engine/core/rng.h"
#include "engine/render/cpu_particles_2d.h"
#include "engine/scene/timer.h"
#include "game/script/g.h"

namespace game {

REGISTER_CLASS(Fire, "elements/fire")

void Fire::bind(engine::Binder<Fire>& b) { BIND_METHOD(b, _on_baga_timer_timeout); }

void Fire::_ready() {
    const G* g = G::of(this);
    const bool particles = g && g->particles;
    engine::Node* smoke = get_node_or_null("smoke");
    // Without a `G`, particles count as off, so the smoke goes too.
    if (smoke && (!particles || (g && g->is_mobile)))
        smoke->queue_free();
    if (particles)
        restart_embers_timer(*this, MIN_EMBERS, MAX_EMBERS);
    else if (auto* timer = get_node_as<engine::Timer>("baga_timer"))
        timer->stop();
}

void Fire::_on_baga_timer_timeout() {
    const G* g = G::of(this);
    // The setting is read again at each timeout; once particles are off, the timer is not armed
    // again here.
    if (!g || !g->particles)
        return;
    burst_embers(*this);
    restart_embers_timer(*this, MIN_EMBERS, MAX_EMBERS);
}

void burst_embers(engine::Node& fire) {
    for (const char* embers : {"baga_long", "baga"})
        if (auto* burst = fire.get_node_as<engine::CPUParticles2D>(embers))
            burst->restart();
}

void restart_embers_timer(engine::Node& fire, double min, double max) {
    if (auto* timer = fire.get_node_as<engine::Timer>("baga_timer"))
        timer->start(engine::rng().randf_range(min, max));
}

}  // namespace game

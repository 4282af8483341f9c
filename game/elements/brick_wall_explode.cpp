/*
 * Breaches the wall on one call: the picture changes and the bricks are released at once, while
 * each particle emitter is restarted by a coroutine of its own after a random delay. The lists are
 * resolved at the moment of the blast, and an entry for which `listed` gives null is skipped.
 */
#include "game/elements/brick_wall_explode.h"

#include "engine/core/handle.h"
#include "engine/core/rng.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_2d.h"
#include "game/script/listed.h"

namespace game {

REGISTER_CLASS(BrickWallExplode, "elements/brick_wall_explode")

void BrickWallExplode::bind(engine::Binder<BrickWallExplode>& b) {
    BIND_SETTING(b, fragments, engine::Array());
    BIND_SETTING(b, brick_particles, engine::Array());
    BIND_SETTING(b, frag_particles, engine::Array());
    BIND_METHOD(b, explode);
}

void BrickWallExplode::explode() {
    if (auto* wall = get_node_as<engine::Sprite2D>("wall"))
        wall->texture = BREACHED_PICTURE;
    for (const engine::Variant& entry : fragments) {
        if (auto* brick = listed<engine::RigidBody2D>(*this, entry)) {
            brick->show();
            brick->set_freeze(false);
        }
    }
    // The waits run side by side and do not add up: with three emitters, each still gets its own
    // delay of 0.04 to 0.1 s.
    for (const engine::Array* emitters : {&brick_particles, &frag_particles})
        for (const engine::Variant& entry : *emitters)
            if (auto* emitter = listed<engine::CPUParticles2D>(*this, entry))
                emit_after_delay(emitter);
}

// The emitter may be gone by the time its turn comes.
engine::Task BrickWallExplode::emit_after_delay(engine::CPUParticles2D* emitter) {
    // Taken before the wait, while the pointer is still good; afterwards only the handle is asked.
    engine::Handle<engine::CPUParticles2D> held(emitter);
    co_await engine::wait(this, engine::rng().randf_range(MIN_DELAY, MAX_DELAY), false);
    if (engine::CPUParticles2D* still = held.get())
        still->restart();
}

}  // namespace game

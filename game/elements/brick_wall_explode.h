#pragma once

#include "engine/core/variant.h"
#include "engine/render/cpu_particles_2d.h"
#include "engine/physics/static_body_2d.h"
#include "engine/scene/task.h"

namespace game {

/// A brick wall with a peephole that a blast breaches (`elements/brick_wall_explode`): `explode`
/// shows the breached picture, lets the bricks (`fragments`, hidden and frozen until then) fall
/// and throws up dust and splinters (`brick_particles`, `frag_particles`), each emitter a moment
/// apart. The wall stays; a second `explode` does all of it again. Its body is what a blast
/// reaches.
class BrickWallExplode : public engine::StaticBody2D {
    GCLASS(BrickWallExplode, engine::StaticBody2D)

public:
    static constexpr const char* BREACHED_PICTURE = "sprites/peepHole_wall_breached";
    static constexpr double MIN_DELAY = 0.04, MAX_DELAY = 0.1;  // s before each emitter starts

    engine::Array fragments;  // rigid bodies: paths from the wall, or the bodies
    engine::Array brick_particles, frag_particles;  // one-shot emitters

    void explode();

    static void bind(engine::Binder<BrickWallExplode>& b);

private:
    engine::Task emit_after_delay(engine::CPUParticles2D* emitter);
};

}  // namespace game

#pragma once

#include <vector>

#include "engine/core/variant.h"
#include "engine/core/vector2.h"
#include "engine/physics/static_body_2d.h"
#include "engine/scene/task.h"

namespace game {

/// A powder barrel (`elements/barrel_explosive`), a solid prop: a bullet, a blast or any other
/// area reaching its detector `bullet_detect` sets it off once (while `canExplode`); a moment
/// later its pieces (`fragment_nodes`, frozen and hidden until then) fly off and it leaves a
/// cannon blast ten times the size and without flame, which sets off the charges around it.
class ExplosiveBarrel : public engine::StaticBody2D {
    GCLASS(ExplosiveBarrel, engine::StaticBody2D)

public:
    static constexpr double BLAST_SCALE = 10.0;
    static constexpr double MIN_FUSE = 0.1, MAX_FUSE = 0.19;      // s from the touch to the burst
    static constexpr double MIN_REMAINS = 2.0, MAX_REMAINS = 4.0;  // s the pieces stay

    engine::Array fragment_nodes;  // rigid bodies: paths from the barrel, or the bodies
    bool canExplode = true;

    void _ready() override;

    /// The blast chain: sets the barrel off, once.
    void explode();
    void _on_bullet_detect_area_entered(engine::Node* area);

    static void bind(engine::Binder<ExplosiveBarrel>& b);

private:
    std::vector<engine::Vector2> fragment_velocities;  // given at start, kept until they fly

    engine::Task burst();
};

}  // namespace game

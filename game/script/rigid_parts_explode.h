#pragma once

#include "engine/physics/rigid_body_2d.h"
#include "engine/scene/node2d.h"
#include "engine/scene/task.h"

namespace game {

/// A structure that comes apart (`script/rigid_parts_explode`): while it stands, its `block`
/// body stands in for it; `destroy` takes the block away and lets its frozen rigid parts
/// `part1` .. `part<max_parts>` fall one after another, `unfreeze_interval` apart, each with a
/// crash of stone, and clears each away `lifetime` after its fall (the structure itself goes
/// with the last part). It comes apart once.
class RigidPartsExplode : public engine::Node2D {
    GCLASS(RigidPartsExplode, engine::Node2D)

public:
    static constexpr const char* FALL_SOUND = "elements/sound_hit_rock";

    int max_parts = 5;
    double unfreeze_interval = 0.5;  // s
    double lifetime = 5.0;           // s a fallen part stays; 0 or less keeps them
    bool destroyed = false;

    void destroy();

    static void bind(engine::Binder<RigidPartsExplode>& b);

private:
    engine::Task fall_after(engine::RigidBody2D* part, int index, double delay);
};

}  // namespace game

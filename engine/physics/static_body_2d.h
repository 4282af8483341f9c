#pragma once

#include "engine/physics/collision_object_2d.h"

namespace engine {

/// A body that holds still (ground, walls).
class StaticBody2D : public CollisionObject2D {
    GCLASS(StaticBody2D, CollisionObject2D)
public:
    static void bind(Binder<StaticBody2D>& b) {}

protected:
    BodyMode body_mode() const override { return BodyMode::STATIC; }
};

}  // namespace engine

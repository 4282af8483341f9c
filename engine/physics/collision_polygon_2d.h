#pragma once

#include "engine/physics/collision_shape_2d.h"

namespace engine {

/// A polygon shape given by its outline (`polygon`, points in order); a concave outline is split
/// into convex pieces.
class CollisionPolygon2D : public CollisionShape2D {
    GCLASS(CollisionPolygon2D, CollisionShape2D)
public:
    static void bind(Binder<CollisionPolygon2D>& b);
    Shape2D describe() const override;
    Shape2D::Kind describe_kind() const override { return Shape2D::CONCAVE; }
};

}  // namespace engine

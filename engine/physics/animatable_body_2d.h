#pragma once

#include "engine/physics/static_body_2d.h"

namespace engine {

/// A body moved by code or animation (a train, a platform); characters standing on it ride
/// along and rigid bodies resting on it are carried by friction.
class AnimatableBody2D : public StaticBody2D {
    GCLASS(AnimatableBody2D, StaticBody2D)
public:
    static void bind(Binder<AnimatableBody2D>& b) {}

protected:
    BodyMode body_mode() const override { return BodyMode::ANIMATABLE; }
};

}  // namespace engine

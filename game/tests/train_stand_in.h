#pragma once

#include "engine/physics/animatable_body_2d.h"

namespace game {

/// A stand-in for the locomotive `tests/train_stand_in` (name it "train"): a body that carries
/// the train's boiler switch `canBurn` and its `fuel`, for set pieces to write.
class TrainStandIn : public engine::AnimatableBody2D {
    GCLASS(TrainStandIn, engine::AnimatableBody2D)

public:
    bool canBurn = true;
    double fuel = 100.0;

    static void bind(engine::Binder<TrainStandIn>& b);
};

}  // namespace game

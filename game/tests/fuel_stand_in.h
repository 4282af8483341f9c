#pragma once

#include <string>

#include "engine/physics/static_body_2d.h"

namespace game {

/// A stand-in for a fuel item `tests/fuel_stand_in` (put it in group `fuel`): a body on the layer
/// of dropped things that names what it is (`item_name`), for boilers to burn.
class FuelStandIn : public engine::StaticBody2D {
    GCLASS(FuelStandIn, engine::StaticBody2D)

public:
    std::string item_name = "fuel_coal";

    static void bind(engine::Binder<FuelStandIn>& b);
};

}  // namespace game

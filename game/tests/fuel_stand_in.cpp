/*
 * Registers the fuel body and exposes its item name as a setting, coal by default.
 */
#include "game/tests/fuel_stand_in.h"

namespace game {

REGISTER_CLASS(FuelStandIn, "tests/fuel_stand_in")

void FuelStandIn::bind(engine::Binder<FuelStandIn>& b) { BIND_SETTING(b, item_name, "fuel_coal"); }

}  // namespace game

/*
 * Registers the locomotive body and exposes its burn switch and fuel as settings, with the same
 * defaults as the members.
 */
#include "game/tests/train_stand_in.h"

namespace game {

REGISTER_CLASS(TrainStandIn, "tests/train_stand_in")

void TrainStandIn::bind(engine::Binder<TrainStandIn>& b) {
    BIND_SETTING(b, canBurn, true);
    BIND_SETTING(b, fuel, 100.0);
}

}  // namespace game

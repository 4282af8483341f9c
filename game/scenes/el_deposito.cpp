#include "game/scenes/kit_mission.h"

namespace game {

/// The root of `scenes/el_deposito`: a start kit alone (see KitMission).
class ElDeposito : public KitMission {
    GCLASS(ElDeposito, KitMission)
};

REGISTER_CLASS(ElDeposito, "scenes/el_deposito")

}  // namespace game

#include "game/scenes/kit_mission.h"

namespace game {

/// The root of `scenes/not_our_fight`: a start kit alone (see KitMission).
class NotOurFight : public KitMission {
    GCLASS(NotOurFight, KitMission)
};

REGISTER_CLASS(NotOurFight, "scenes/not_our_fight")

}  // namespace game

#include "game/scenes/kit_mission.h"

namespace game {

/// The root of `scenes/old_the_old_man`: a start kit alone (see KitMission).
class OldTheOldMan : public KitMission {
    GCLASS(OldTheOldMan, KitMission)
};

REGISTER_CLASS(OldTheOldMan, "scenes/old_the_old_man")

}  // namespace game

#include "game/states_soldier/downed.h"

namespace game {

/// Sits with its back to a wall, downed for good.
class downed_wall : public DownedState {
    GCLASS(downed_wall, DownedState)

protected:
    std::string pose_name() const override { return "wall"; }
};

REGISTER_CLASS(downed_wall, "states_soldier/downed_wall")

}  // namespace game

#include "game/states_soldier/downed.h"

namespace game {

/// Lies on the ground, downed for good.
class downed_lay : public DownedState {
    GCLASS(downed_lay, DownedState)

protected:
    std::string pose_name() const override { return "lay"; }
};

REGISTER_CLASS(downed_lay, "states_soldier/downed_lay")

}  // namespace game

#include "game/states_soldier/downed.h"

namespace game {

/// Sits leaning forward, downed for good.
class downed_lean : public DownedState {
    GCLASS(downed_lean, DownedState)

protected:
    std::string pose_name() const override { return "lean"; }
};

REGISTER_CLASS(downed_lean, "states_soldier/downed_lean")

}  // namespace game

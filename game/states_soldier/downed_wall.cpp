#include "game/script/state_soldier.h"

namespace game {

/// Sits wounded against a wall for good. Until the soldier's movement and idle states are built
/// it only keeps the params it was entered with.
class downed_wall : public SoldierState {
    GCLASS(downed_wall, SoldierState)
public:
    void enter(const engine::Dictionary& p) override { begin(p, "soldier downed wall"); }
};

REGISTER_CLASS(downed_wall, "states_soldier/downed_wall")

}  // namespace game

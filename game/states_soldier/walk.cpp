#include "game/script/state_soldier.h"

namespace game {

/// Walks to an x at a third of the soldier's speed. Until the soldier's movement and idle
/// states are built it only keeps the params it was entered with.
class walk : public SoldierState {
    GCLASS(walk, SoldierState)
public:
    void enter(const engine::Dictionary& p) override { begin(p, "walk"); }
};

REGISTER_CLASS(walk, "states_soldier/walk")

}  // namespace game

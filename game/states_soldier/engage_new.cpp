#include "game/script/state_soldier.h"

namespace game {

/// Chooses how to fight the enemy (the node is named "engage"). Until the soldier's combat
/// states are built it only keeps the params it was entered with.
class engage_new : public SoldierState {
    GCLASS(engage_new, SoldierState)
public:
    void enter(const engine::Dictionary& p) override { begin(p, "engage_new"); }
};

REGISTER_CLASS(engage_new, "states_soldier/engage_new")

}  // namespace game

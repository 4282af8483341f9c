#include "game/script/state_soldier.h"

namespace game {

/// Runs to an x at the soldier's full speed (the node is named "run"). Until the soldier's
/// movement and idle states are built it only keeps the params it was entered with.
class run_new : public SoldierState {
    GCLASS(run_new, SoldierState)
public:
    void enter(const engine::Dictionary& p) override { begin(p, "run_new"); }
};

REGISTER_CLASS(run_new, "states_soldier/run_new")

}  // namespace game

#include "game/script/state_soldier.h"

namespace game {

/// Sits wounded, leaning, for good. Until the soldier's movement and idle states are built it
/// only keeps the params it was entered with.
class downed_lean : public SoldierState {
    GCLASS(downed_lean, SoldierState)
public:
    void enter(const engine::Dictionary& p) override { begin(p, "soldier downed lean"); }
};

REGISTER_CLASS(downed_lean, "states_soldier/downed_lean")

}  // namespace game

#include "game/script/state_soldier.h"

namespace game {

/// Is killed from behind by a stealth kill. Until the soldier's combat states are built it only
/// keeps the params it was entered with.
class execute : public SoldierState {
    GCLASS(execute, SoldierState)
public:
    void enter(const engine::Dictionary& p) override { begin(p, "state"); }
};

REGISTER_CLASS(execute, "states_soldier/execute")

}  // namespace game

#include "game/script/state_soldier.h"

namespace game {

/// Looks for a dropped weapon to take up. Until the soldier's combat states are built it only
/// keeps the params it was entered with.
class find_weapon : public SoldierState {
    GCLASS(find_weapon, SoldierState)
public:
    void enter(const engine::Dictionary& p) override { begin(p, "find_weapon"); }
};

REGISTER_CLASS(find_weapon, "states_soldier/find_weapon")

}  // namespace game

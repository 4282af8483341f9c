#include "game/script/state_soldier.h"

namespace game {

/// Crouches. Until the soldier's movement and idle states are built it only keeps the params it
/// was entered with.
class crouch : public SoldierState {
    GCLASS(crouch, SoldierState)
public:
    void enter(const engine::Dictionary& p) override { begin(p, "state"); }
};

REGISTER_CLASS(crouch, "states_soldier/crouch")

}  // namespace game

#include "game/script/state_soldier.h"

namespace game {

/// Kicks. Until the soldier's combat states are built it only keeps the params it was entered with.
class kick : public SoldierState {
    GCLASS(kick, SoldierState)
public:
    void enter(const engine::Dictionary& p) override { begin(p, "kick"); }
};

REGISTER_CLASS(kick, "states_soldier/kick")

}  // namespace game

#include "game/script/state_soldier.h"

namespace game {

/// Widens the search area around the soldier until it finds an enemy or gives up. Until the
/// soldier's movement and idle states are built it only keeps the params it was entered with.
class sense : public SoldierState {
    GCLASS(sense, SoldierState)
public:
    void enter(const engine::Dictionary& p) override { begin(p, "sense"); }
};

REGISTER_CLASS(sense, "states_soldier/sense")

}  // namespace game

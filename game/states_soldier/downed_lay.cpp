#include "game/script/state_soldier.h"

namespace game {

/// Lies wounded on the ground for good. Until the soldier's movement and idle states are built
/// it only keeps the params it was entered with.
class downed_lay : public SoldierState {
    GCLASS(downed_lay, SoldierState)
public:
    void enter(const engine::Dictionary& p) override { begin(p, "soldier downed lay"); }
};

REGISTER_CLASS(downed_lay, "states_soldier/downed_lay")

}  // namespace game

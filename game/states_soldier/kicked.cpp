#include "game/script/state_soldier.h"

namespace game {

/// Is knocked back by a kick from the front or the back ("direction"). Until the soldier's
/// combat states are built it only keeps the params it was entered with.
class kicked : public SoldierState {
    GCLASS(kicked, SoldierState)
public:
    void enter(const engine::Dictionary& p) override { begin(p, "state"); }
};

REGISTER_CLASS(kicked, "states_soldier/kicked")

}  // namespace game

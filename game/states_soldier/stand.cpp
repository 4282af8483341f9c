#include "game/script/state_soldier.h"

namespace game {

/// Stands; a guarding soldier idles and a turning guard looks about. Until the soldier's
/// movement and idle states are built it only keeps the params it was entered with.
class stand : public SoldierState {
    GCLASS(stand, SoldierState)
public:
    void enter(const engine::Dictionary& p) override { begin(p, "stand"); }
};

REGISTER_CLASS(stand, "states_soldier/stand")

}  // namespace game

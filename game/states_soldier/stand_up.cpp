#include "game/script/state_soldier.h"

namespace game {

/// Rises from a crouch, then enters the state it was asked for ("next" with "next_params").
/// Until the soldier's movement and idle states are built it only keeps the params it was
/// entered with.
class stand_up : public SoldierState {
    GCLASS(stand_up, SoldierState)
public:
    void enter(const engine::Dictionary& p) override { begin(p, "state"); }
};

REGISTER_CLASS(stand_up, "states_soldier/stand_up")

}  // namespace game

#include "game/script/state_soldier.h"

namespace game {

/// Walks or runs to an x, as the soldier's context and legs allow. Until the soldier's movement
/// and idle states are built it only keeps the params it was entered with.
class context_move : public SoldierState {
    GCLASS(context_move, SoldierState)
public:
    void enter(const engine::Dictionary& p) override { begin(p, "context_move"); }
};

REGISTER_CLASS(context_move, "states_soldier/context_move")

}  // namespace game

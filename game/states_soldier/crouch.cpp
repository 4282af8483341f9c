#include "game/elements/dynamic_soldier.h"
#include "game/script/state_soldier.h"

namespace game {

/// Crouches where the soldier is and stays down until something else is asked (a standing state
/// then rises first).
class crouch : public SoldierState {
    GCLASS(crouch, SoldierState)
public:
    void enter(const engine::Dictionary& p) override {
        if (begin(p, "state"))
            me->anim_play("crouch");
    }
};

REGISTER_CLASS(crouch, "states_soldier/crouch")

}  // namespace game

#include "game/script/state_soldier.h"

namespace game {

/// A state that does nothing: scenes copy it to start a new one.
class template_state : public SoldierState {
    GCLASS(template_state, SoldierState)
public:
    void enter(const engine::Dictionary& p) override { begin(p, "state"); }
};

REGISTER_CLASS(template_state, "states_soldier/template")

}  // namespace game

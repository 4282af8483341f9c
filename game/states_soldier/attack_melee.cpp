#include "game/script/state_soldier.h"

namespace game {

/// Strikes with a blade or the buttstock, or kicks. Until the soldier's combat states are built
/// it only keeps the params it was entered with.
class attack_melee : public SoldierState {
    GCLASS(attack_melee, SoldierState)
public:
    void enter(const engine::Dictionary& p) override { begin(p, "attack_melee"); }
};

REGISTER_CLASS(attack_melee, "states_soldier/attack_melee")

}  // namespace game

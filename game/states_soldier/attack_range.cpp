#include "game/script/state_soldier.h"

namespace game {

/// Aims at the enemy, then fires once. Until the soldier's combat states are built it only
/// keeps the params it was entered with.
class attack_range : public SoldierState {
    GCLASS(attack_range, SoldierState)
public:
    void enter(const engine::Dictionary& p) override { begin(p, "attack_range"); }
};

REGISTER_CLASS(attack_range, "states_soldier/attack_range")

}  // namespace game

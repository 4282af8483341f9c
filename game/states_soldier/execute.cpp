#include "engine/core/rng.h"
#include "game/elements/dynamic_soldier.h"
#include "game/script/state_soldier.h"

namespace game {

/// The victim's side of the player's stealth kill: it plays one of its execution animations,
/// whose killing moment calls its death, and never leaves by itself.
class execute : public SoldierState {
    GCLASS(execute, SoldierState)
public:
    static constexpr int FIRST_ANIMATION = 1, LAST_ANIMATION = 1;

    void enter(const engine::Dictionary& p) override {
        if (begin(p, "execute"))
            me->anim_play("execute_" + std::to_string(engine::rng().randi_range(FIRST_ANIMATION, LAST_ANIMATION)));
    }
};

REGISTER_CLASS(execute, "states_soldier/execute")

}  // namespace game

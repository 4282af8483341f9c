#pragma once

#include <string>

#include "game/elements/dynamic_soldier.h"
#include "game/script/state_soldier.h"

namespace game {

/// A wounded soldier down for good (lying, leaning, or sitting against a wall): it stops, takes
/// its pose and turns "unbothered", after which its machine refuses every request. It can still
/// be hurt and killed.
class DownedState : public SoldierState {
    GCLASS(DownedState, SoldierState)
public:
    void enter(const engine::Dictionary& p) override {
        if (!begin(p, "soldier downed " + pose_name()))
            return;
        me->velocity.x = 0.0;
        me->anim_play("downed_" + pose_name());
        me->change_guard_type("unbothered");
    }

protected:
    /// "lay", "lean" or "wall": the animation "downed_<name>" and the label of its errors.
    virtual std::string pose_name() const = 0;
};

}  // namespace game

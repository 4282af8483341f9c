#pragma once

#include <string>

#include "game/script/state_soldier.h"

namespace game {

/// What the walk and run states share: heading for `target_position` along x at a share of the
/// soldier's speed, arriving once within reach and then holding still, and the arrival steps
/// (stand, the crouch roll, the "on_arrive" method, the errand or the next decision).
class MoveState : public SoldierState {
    GCLASS(MoveState, SoldierState)
public:
    static constexpr double REACH = 20.0;  // px from the target that count as there

    double target_position = 0.0;
    bool finished = false;  // arrived since the last `enter`

    void exit() override;

    /// The "on_arrive" method of a posting move: the soldier holds the post it reached.
    void to_post();

    static void bind(engine::Binder<MoveState>& b);

protected:
    /// Keeps the params and the target, faces it and plays `animation`; false without a soldier.
    bool set_out(const engine::Dictionary& p, const std::string& label, const std::string& animation);
    /// One physics step toward the target at `share` of the soldier's speed; within reach it stops
    /// and emits `done` (the soldier's walk_done or run_done) once.
    void step_toward(double share, const std::string& done);
    /// The soldier's arrival signal: acted on only when this state is the one that arrived.
    void on_arrival(engine::Object* emitter);

private:
    void arrive();
};

}  // namespace game

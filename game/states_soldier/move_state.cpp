/*
 * Carries a soldier along x: set_out stores the target and faces it, then step_toward sets the
 * velocity on each physics step. Subclasses pass the soldier's done signal to on_arrival, which
 * ignores other emitters and stale states before running the arrival steps. `finished` links the
 * stages, so one set_out yields at most one signal.
 */
#include "game/states_soldier/move_state.h"

#include <cmath>

#include "game/elements/dynamic_soldier.h"

namespace game {

void MoveState::bind(engine::Binder<MoveState>& b) {
    BIND_SETTING(b, target_position, 0.0);
    BIND_SETTING(b, finished, false);
    BIND_METHOD(b, to_post);
}

bool MoveState::set_out(const engine::Dictionary& p, const std::string& label, const std::string& animation) {
    if (!begin(p, label))
        return false;
    target_position = p.get("target_position", 0.0);
    finished = false;
    me->anim_play(animation);
    if (target_position < me->get_global_position().x)
        me->faceLeft();
    else
        me->faceRight();
    return true;
}

void MoveState::step_toward(double share, const std::string& done) {
    if (!me)
        return;
    const double d = target_position - me->get_global_position().x;
    // With the target at 500, a soldier at 485 is 15 px away and stops, while one at 470 keeps
    // moving right. Once finished, it holds still even if pushed out of reach.
    if (finished || std::abs(d) <= REACH) {
        me->velocity.x = 0.0;
        if (!finished) {
            finished = true;
            me->emit_done(done);
        }
        return;
    }
    me->velocity.x = (d > 0.0 ? 1.0 : -1.0) * me->speed * share;
}

void MoveState::on_arrival(engine::Object* emitter) {
    if (me && emitter == this && is_current())
        arrive();
}

void MoveState::arrive() {
    me->anim_play("stand");
    me->crouch_chance();
    // Runs before the next state is chosen, so a guard type set by to_post already counts in that
    // decision.
    const std::string on_arrive = params.get("on_arrive", std::string());
    if (!on_arrive.empty() && has_method(on_arrive))
        call(on_arrive);
    if (me->should_task())
        me->do_task();
    else
        me->change_state("decide_context");
}

void MoveState::to_post() {
    if (me)
        me->change_guard_type("post");
}

void MoveState::exit() {
    if (me)
        me->anim_play("stand");
}

}  // namespace game

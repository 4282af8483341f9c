#include "game/elements/dynamic_soldier.h"
#include "game/script/state_soldier.h"

namespace game {

/// Sets out for the errand's place, or decides again when the errand is gone.
class approach_task : public SoldierState {
    GCLASS(approach_task, SoldierState)
public:
    void enter(const engine::Dictionary& p) override {
        if (begin(p, "approach_task"))
            defer_decision();
    }

protected:
    void decide() override {
        engine::Node2D* task = me->task_node();
        if (!task) {
            me->change_state("decide_context");
            return;
        }
        engine::Dictionary move;
        move.set("target_position", task->get_global_position().x);
        me->change_state("context_move", move);
    }
};

REGISTER_CLASS(approach_task, "states_soldier/approach_task")

}  // namespace game

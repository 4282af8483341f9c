#include "game/elements/dynamic_soldier.h"
#include "game/script/state_soldier.h"

namespace game {

/// A calm soldier's choice: its errand first, then its gathering point when it is far, else it
/// stands.
class decide_guard : public SoldierState {
    GCLASS(decide_guard, SoldierState)
public:
    static constexpr double OBJECTIVE_REACH = 200.0;  // px

    void enter(const engine::Dictionary& p) override {
        if (begin(p, "decide_guard"))
            defer_decision();
    }

protected:
    void decide() override {
        if (me->task_node()) {
            me->change_state("approach_task");
            return;
        }
        engine::Node2D* objective = me->objective_node();
        if (objective && objective->get_global_position().distance_to(me->get_global_position()) > OBJECTIVE_REACH)
            me->change_state("approach_objective");
        else
            me->change_state("stand");
    }
};

REGISTER_CLASS(decide_guard, "states_soldier/decide_guard")

}  // namespace game

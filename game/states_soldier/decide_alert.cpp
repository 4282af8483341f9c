#include "game/elements/dynamic_soldier.h"
#include "game/script/state_soldier.h"

namespace game {

/// An alert soldier's choice: an errand it must finish (a weapon to fetch), else the enemy, else
/// a search. A patrol or post errand is kept for when it calms down, not pursued now.
class decide_alert : public SoldierState {
    GCLASS(decide_alert, SoldierState)
public:
    void enter(const engine::Dictionary& p) override {
        if (begin(p, "decide_alert"))
            defer_decision();
    }

protected:
    void decide() override {
        if (engine::Node2D* task = me->task_node(); task && !me->is_droppable(task)) {
            me->change_state("approach_task");
            return;
        }
        me->change_state(me->enemy_node() ? "engage" : "sense");
    }
};

REGISTER_CLASS(decide_alert, "states_soldier/decide_alert")

}  // namespace game

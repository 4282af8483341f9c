#include "engine/physics/area_2d.h"
#include "game/elements/dynamic_soldier.h"
#include "game/script/state_soldier.h"

namespace game {

/// An unarmed soldier's errand: the first dropped weapon its finder reaches becomes its task;
/// with none in reach it walks 300 units to the left and tries again from there.
class find_weapon : public SoldierState {
    GCLASS(find_weapon, SoldierState)
public:
    static constexpr double SEARCH_STEP = 300.0;  // px, always to the left

    void enter(const engine::Dictionary& p) override {
        if (begin(p, "find_weapon"))
            defer_decision();
    }

protected:
    void decide() override {
        engine::Area2D* finder = me->weapon_finder.get();
        if (!finder) {
            me->change_state("decide_context");
            return;
        }
        for (engine::Node* found : finder->overlapping_nodes(false))
            if (found->is_in_group("taskable") && !found->is_queued_for_deletion()) {
                me->task = found;
                me->change_state("approach_task");
                return;
            }
        engine::Dictionary move;
        move.set("target_position", me->get_global_position().x - SEARCH_STEP);
        me->change_state("context_move", move);
    }
};

REGISTER_CLASS(find_weapon, "states_soldier/find_weapon")

}  // namespace game

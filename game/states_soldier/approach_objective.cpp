#include "engine/core/rng.h"
#include "game/elements/dynamic_soldier.h"
#include "game/script/state_soldier.h"

namespace game {

/// Sets out for a spot beside the gathering point, drawn once per entry, so a squad sent to one
/// objective spreads out around it.
class approach_objective : public SoldierState {
    GCLASS(approach_objective, SoldierState)
public:
    static constexpr double SPREAD = 200.0;  // px to either side

    double offset = 0.0;

    void enter(const engine::Dictionary& p) override {
        if (!begin(p, "approach_objective"))
            return;
        offset = engine::rng().randf_range(-SPREAD, SPREAD);
        defer_decision();
    }

    static void bind(engine::Binder<approach_objective>& b) { BIND_SETTING(b, offset, 0.0); }

protected:
    void decide() override {
        engine::Node2D* objective = me->objective_node();
        if (!objective) {
            me->change_state("decide_context");
            return;
        }
        engine::Dictionary move;
        move.set("target_position", objective->get_global_position().x + offset);
        me->change_state("context_move", move);
    }
};

REGISTER_CLASS(approach_objective, "states_soldier/approach_objective")

}  // namespace game

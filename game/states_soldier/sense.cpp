#include "game/elements/dynamic_soldier.h"
#include "game/script/state_soldier.h"

namespace game {

/// The search: the soldier's `sense` area grows around it ("expand" on `sense_anim`). The first
/// foe it meets becomes the enemy; when it has grown in vain the soldier goes after what it still
/// knows of (the lost enemy, a nominee, its objective) or calms down.
class sense : public SoldierState {
    GCLASS(sense, SoldierState)
public:
    void enter(const engine::Dictionary& p) override {
        if (begin(p, "sense"))
            me->sense_play("expand");
    }

    void exit() override {
        if (me)
            me->sense_play("zero");
    }

    /// Whatever the state: a foe met by the growing area is fought at once.
    void _on_sense_body_shape_entered(int64_t, engine::Node* body, int, int) {
        if (!me || !body)
            return;
        me->sense_play("zero");
        me->enemy = body;
        me->change_state("engage");
    }

    void _on_dynamic_soldier_sensed_none() {
        if (!me || !is_current())
            return;
        if (engine::Node2D* lost = me->enemy_node()) {
            engine::Dictionary move;
            move.set("target_position", lost->get_global_position().x);
            me->change_state("context_move", move);
        } else if (engine::Node2D* nominee = me->nominee_node()) {
            me->enemy = nominee;
            me->change_state("decide_alert");
        } else if (me->objective_node()) {
            me->change_state("approach_objective");
        } else {
            me->change_context("guard");
            me->change_state("decide_guard");
        }
    }

    static void bind(engine::Binder<sense>& b) {
        BIND_METHOD(b, _on_sense_body_shape_entered);
        BIND_METHOD(b, _on_dynamic_soldier_sensed_none);
    }
};

REGISTER_CLASS(sense, "states_soldier/sense")

}  // namespace game

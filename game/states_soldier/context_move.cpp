#include "game/elements/dynamic_soldier.h"
#include "game/script/state_soldier.h"

namespace game {

/// Picks how the soldier goes to an x: a posted or permanent guard stays and guards instead, a
/// crippled soldier walks, and otherwise its context sets the pace (calm walks, alert runs).
class context_move : public SoldierState {
    GCLASS(context_move, SoldierState)
public:
    double target_position = 0.0;

    void enter(const engine::Dictionary& p) override {
        if (!begin(p, "context_move"))
            return;
        target_position = p.get("target_position", 0.0);
        defer_decision();
    }

    static void bind(engine::Binder<context_move>& b) { BIND_SETTING(b, target_position, 0.0); }

protected:
    void decide() override {
        const std::string& guard_type = me->guard_type;
        if (guard_type == "post" || guard_type == "permanent") {
            // The guard decides at the end of the frame, by then calm.
            me->change_state("decide_guard");
            me->change_context("guard");
            return;
        }
        const std::string pace = me->crippled ? "walk" : pace_of(me->context);
        if (pace.empty())
            return;
        engine::Dictionary move;
        move.set("target_position", target_position);
        move.set("on_arrive", params.get("on_arrive", std::string()));
        me->change_state(pace, move);
    }

private:
    static std::string pace_of(const std::string& context) {
        if (context == "peace" || context == "guard")
            return "walk";
        return context == "alert" ? "run" : "";
    }
};

REGISTER_CLASS(context_move, "states_soldier/context_move")

}  // namespace game

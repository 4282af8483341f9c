#include "engine/core/console.h"
#include "game/elements/dynamic_soldier.h"
#include "game/script/state_soldier.h"

namespace game {

/// Chooses how to decide by the soldier's `context`. A peaceful soldier asks for "decide_peace",
/// a state no soldier has, so it waits here until an alert or an order moves it.
class decide_context : public SoldierState {
    GCLASS(decide_context, SoldierState)
public:
    void enter(const engine::Dictionary& p) override {
        if (begin(p, "decide_context"))
            defer_decision();
    }

protected:
    void decide() override {
        const std::string& context = me->context;
        if (context == "guard")
            me->change_state("decide_guard");
        else if (context == "alert")
            me->change_state("decide_alert");
        else if (context == "peace")
            me->change_state("decide_peace");
        else
            engine::console::warn("Unknown context: " + context);
    }
};

REGISTER_CLASS(decide_context, "states_soldier/decide_context")

}  // namespace game

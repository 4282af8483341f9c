#include "game/elements/dynamic_soldier.h"
#include "game/script/state_soldier.h"

namespace game {

/// Kicks: the "kick" animation delivers the blow, and its end decides again.
class kick : public SoldierState {
    GCLASS(kick, SoldierState)
public:
    static void bind(engine::Binder<kick>& b) { BIND_METHOD(b, _on_dynamic_soldier_kick_done); }

    void enter(const engine::Dictionary& p) override {
        if (begin(p, "kick"))
            me->event_kick();
    }

    void _on_dynamic_soldier_kick_done() {
        if (me && is_current())
            me->change_state("decide_context");
    }
};

REGISTER_CLASS(kick, "states_soldier/kick")

}  // namespace game

#include "game/elements/dynamic_soldier.h"
#include "game/script/state_soldier.h"

namespace game {

/// Rises from a crouch, then enters the state it was asked for ("next" with "next_params");
/// without one it stays risen here until something else is asked.
class stand_up : public SoldierState {
    GCLASS(stand_up, SoldierState)
public:
    void enter(const engine::Dictionary& p) override {
        if (begin(p, "state"))
            me->anim_play("toStand");
    }

    void _on_dynamic_soldier_to_stand_done() {
        if (!me || !is_current())
            return;
        const std::string next = params.get("next", std::string());
        if (!next.empty())
            me->change_state(next, params.get("next_params").as_dictionary());
    }

    static void bind(engine::Binder<stand_up>& b) { BIND_METHOD(b, _on_dynamic_soldier_to_stand_done); }
};

REGISTER_CLASS(stand_up, "states_soldier/stand_up")

}  // namespace game

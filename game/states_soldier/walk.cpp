#include "game/states_soldier/move_state.h"

namespace game {

/// Walks to an x at a third of the soldier's speed: a calm soldier's pace, and a crippled one's.
class walk : public MoveState {
    GCLASS(walk, MoveState)
public:
    static constexpr double PACE = 1.0 / 3.0;  // of the soldier's speed

    void enter(const engine::Dictionary& p) override { set_out(p, "walk", "walk"); }
    void physics_update(double) override { step_toward(PACE, "walk_done"); }

    void _on_dynamic_soldier_walk_done(engine::Object* emitter) { on_arrival(emitter); }

    static void bind(engine::Binder<walk>& b) { BIND_METHOD(b, _on_dynamic_soldier_walk_done); }
};

REGISTER_CLASS(walk, "states_soldier/walk")

}  // namespace game

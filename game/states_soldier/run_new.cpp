#include "game/states_soldier/move_state.h"

namespace game {

/// Runs to an x at the soldier's full speed: an alert soldier's pace.
class run_new : public MoveState {
    GCLASS(run_new, MoveState)
public:
    void enter(const engine::Dictionary& p) override { set_out(p, "run_new", "run"); }
    void physics_update(double) override { step_toward(1.0, "run_done"); }

    void _on_dynamic_soldier_run_done(engine::Object* emitter) { on_arrival(emitter); }

    static void bind(engine::Binder<run_new>& b) { BIND_METHOD(b, _on_dynamic_soldier_run_done); }
};

REGISTER_CLASS(run_new, "states_soldier/run_new")

}  // namespace game

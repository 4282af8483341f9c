/*
 * Counts a timer down: advance takes dt off time_left and, at zero up to rounding, clamps it, sets
 * done and returns true.
 */
#include "engine/scene/scene_tree_timer.h"

namespace engine {

REGISTER_CLASS(SceneTreeTimer, "SceneTreeTimer")

void SceneTreeTimer::bind(Binder<SceneTreeTimer>& b) {
    BIND_METHOD(b, get_time_left);
    BIND_METHOD(b, set_time_left);
    BIND_SIGNAL(b, timeout);
}

bool SceneTreeTimer::advance(double dt) {
    time_left -= dt;
    if (time_left > 1e-9) return false;  // same rounding rule as Timer
    time_left = 0.0;
    done = true;
    return true;
}

}  // namespace engine

#pragma once

// What the combat states share: their own timers, and the beat at which they aim.

#include <string>

#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"

namespace game::combat {

/// Aiming during attacks follows the enemy on every 12th physics step only.
inline constexpr int AIM_PERIOD = 12;

inline bool is_aim_step(const engine::Node& state) {
    const engine::SceneTree* tree = state.get_tree();
    return tree && tree->get_physics_frame() % AIM_PERIOD == 0;
}

/// The state's own timer child `name`, or none.
inline engine::Timer* timer_of(engine::Node& state, const std::string& name) {
    return dynamic_cast<engine::Timer*>(state.get_node_or_null(name));
}

inline void start(engine::Node& state, const std::string& name, double seconds) {
    if (engine::Timer* timer = timer_of(state, name))
        timer->start(seconds);
}

inline void stop(engine::Node& state, const std::string& name) {
    if (engine::Timer* timer = timer_of(state, name))
        timer->stop();
}

}  // namespace game::combat

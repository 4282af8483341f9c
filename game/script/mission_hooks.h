#pragma once

#include "engine/scene/node.h"

namespace game {

/// Connects the signals a mission or screen root listens to by the names of its handlers: the
/// signals of its child `player` reach `_on_player_<signal>`, each child's `touchdown` reaches
/// `_on_<child>_touchdown` and each child's `interact_activated` reaches
/// `_on_<child>_interact_activated`, for every handler the root offers and the scene file has
/// not connected already. A signal in camel case is heard by its snake-case handler as well
/// (`player_healthChanged` by `_on_player_player_health_changed`). Roots call it from their `_ready`, when their children are ready.
void connect_mission_hooks(engine::Node* root);

}  // namespace game

#pragma once

#include "engine/core/vector2.h"
#include "engine/scene/node.h"

namespace game {

/// Adds `node` to the current scene of the tree `from` lives in, with its origin at world
/// position `at`, turned by `turn` radians in the world (a node without a place is just added).
/// Takes `node` over: without a current scene it is deleted. Whether it was added.
bool place_in_current_scene(const engine::Node* from, engine::Node* node, engine::Vector2 at, double turn = 0.0);

}  // namespace game

#pragma once

#include <string>

#include "engine/core/variant.h"
#include "engine/core/vector2.h"
#include "engine/scene/node.h"
#include "engine/scene/task.h"

namespace game {

// Putting what guns and blasts make (projectiles, smoke, dust, blasts) into the scene.

/// Sets `member` of `node` when it has such a member.
void set_if_member(engine::Node* node, const std::string& member, const engine::Variant& value);

/// Puts `node` (not yet in the tree) where it will stand at the global point `at`, turned by
/// `turn` (radians), once it is a child of `parent`; `node` must be a 2D node to be placed.
void place_under(engine::Node* node, const engine::Node* parent, engine::Vector2 at, double turn);

/// Frees `node` `seconds` from now, counted while the game runs (a pause holds it).
engine::Task free_after(engine::Node* node, double seconds);

}  // namespace game

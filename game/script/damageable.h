#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game {

// What damage sources know of what they strike: hit-part areas and part bodies name their part
// by a group `part_<part>`, and the part calls land on the person's root, in group `main_body`.
// Every operation of the protocol (`hit_<part>`, `shot_<part>`, `shot`, `damage`,
// `damage_by_artillery`, `kicked`, ...) is called by name, and only when the receiver offers it.

/// The body parts, in the order the figures list them.
inline constexpr std::array<const char*, 6> BODY_PARTS = {"head",      "body",       "leg_left",
                                                          "leg_right", "shin_left", "shin_right"};

/// The first node in group `main_body` from `node` upwards, `node` itself included; none.
engine::Node* main_body_of(engine::Node* node);

/// The parts named by the `part_<part>` groups of `node`, in the order of its groups.
std::vector<std::string> parts_of(const engine::Node* node);

/// Calls `operation` with `args` on `receiver` when it exists and offers it; whether it did.
bool call_if_offered(engine::Node* receiver, const std::string& operation, const engine::Array& args = {});

/// Whether `receiver` offers `operation` and it can be called with no arguments (every parameter
/// has a default).
bool offers_without_arguments(const engine::Node* receiver, const std::string& operation);

}  // namespace game

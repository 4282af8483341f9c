#pragma once

#include <optional>
#include <string>

#include "engine/scene/node.h"

namespace game {

/// The webbing digit of a player, the number of its usable pouch and hotbar slots as text of at
/// most one character, by its selection type: from its own `equipped_webbing` ("manual",
/// "random") or from the saved look ("global"); none for any other type, and for a body without
/// those members (the earlier player variants).
std::optional<std::string> used_webbing_of(const engine::Node* player);

/// The digit as a number; an empty digit, or one that is no digit, counts as 0.
int webbing_count(const std::string& digit);

}  // namespace game

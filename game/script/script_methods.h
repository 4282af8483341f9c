#pragma once

#include <string>

#include "engine/core/object.h"

namespace game {

// Calls by name that scene data chooses (a mission's animation key naming a method for every
// soldier, say) reach only what the game's own scripts registered: the classes registered under
// a resource name ("elements/player"). The engine's own methods (queue_free, add_child, ...) are
// not theirs to call unless a script registers the name again on purpose.

/// Whether some script class registers `method`.
bool is_script_method(const std::string& method);
/// Whether `receiver` offers `method` through its own script class or a script class it inherits.
bool offers_script_method(const engine::Object& receiver, const std::string& method);

}  // namespace game

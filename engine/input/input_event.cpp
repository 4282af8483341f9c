/*
 * Decides whether an event presses or releases a named action from its own pressed and echo flags
 * and matches_action, which key and mouse button events answer from the current InputMap.
 */
#include "engine/input/input_event.h"

#include "engine/input/input_map.h"

namespace engine {

InputEvent::~InputEvent() = default;

bool InputEvent::is_action_pressed(const std::string& action, bool allow_echo) const {
    return is_pressed() && (allow_echo || !is_echo()) && is_action(action);
}

// Mouse motion is never pressed, but it matches no action either, so it releases nothing.
bool InputEvent::is_action_released(const std::string& action) const { return !is_pressed() && is_action(action); }

bool InputEvent::is_action(const std::string& action) const { return matches_action(action); }

bool InputEventKey::matches_action(const std::string& action) const {
    return InputMap::get().action_has_key(action, keycode);
}

bool InputEventMouseButton::matches_action(const std::string& action) const {
    return InputMap::get().action_has_mouse_button(action, button);
}

}  // namespace engine

#pragma once

#include <string>
#include <utility>

#include "engine/core/vector2.h"
#include "engine/input/keys.h"

namespace engine {

/// A device event (or an injected action); held as std::shared_ptr<InputEvent>.
class InputEvent {
public:
    virtual ~InputEvent();
    /// True when this event presses `action` (an echo only counts with allow_echo).
    bool is_action_pressed(const std::string& action, bool allow_echo = false) const;
    /// True when this event releases `action`.
    bool is_action_released(const std::string& action) const;
    /// True when this event stands for `action` (its key or button is mapped to it).
    bool is_action(const std::string& action) const;
    virtual bool is_pressed() const { return false; }
    virtual bool is_echo() const { return false; }
    int device = 0;

protected:
    /// Whether the input map binds this event's key or button to `action`.
    virtual bool matches_action(const std::string& action) const { return false; }
};

/// A key went down (possibly a repeat: echo) or up.
class InputEventKey : public InputEvent {
public:
    InputEventKey() = default;
    InputEventKey(Key keycode, bool pressed, bool echo = false) : keycode(keycode), pressed(pressed), echo(echo) {}
    bool is_pressed() const override { return pressed; }
    bool is_echo() const override { return echo; }
    Key keycode = Key::NONE;
    bool pressed = false;
    bool echo = false;

protected:
    bool matches_action(const std::string& action) const override;
};

/// A mouse button went down or up at `position` (screen coordinates).
class InputEventMouseButton : public InputEvent {
public:
    InputEventMouseButton() = default;
    InputEventMouseButton(MouseButton button, bool pressed, Vector2 position = {})
        : button(button), pressed(pressed), position(position) {}
    bool is_pressed() const override { return pressed; }
    MouseButton button = MouseButton::NONE;
    bool pressed = false;
    Vector2 position;

protected:
    bool matches_action(const std::string& action) const override;
};

/// The mouse moved to `position` by `relative`.
class InputEventMouseMotion : public InputEvent {
public:
    InputEventMouseMotion() = default;
    InputEventMouseMotion(Vector2 position, Vector2 relative) : position(position), relative(relative) {}
    Vector2 position;
    Vector2 relative;
};

/// Finger `index` touched (pressed) or left the screen at `position`.
class InputEventScreenTouch : public InputEvent {
public:
    InputEventScreenTouch() = default;
    InputEventScreenTouch(int index, bool pressed, Vector2 position)
        : index(index), pressed(pressed), position(position) {}
    bool is_pressed() const override { return pressed; }
    int index = 0;
    bool pressed = false;
    Vector2 position;
};

/// Finger `index` moved to `position` by `relative`.
class InputEventScreenDrag : public InputEvent {
public:
    InputEventScreenDrag() = default;
    InputEventScreenDrag(int index, Vector2 position, Vector2 relative)
        : index(index), position(position), relative(relative) {}
    int index = 0;
    Vector2 position;
    Vector2 relative;
};

/// A named action pressed or released by code (the touch buttons send these).
class InputEventAction : public InputEvent {
public:
    InputEventAction() = default;
    InputEventAction(std::string action, bool pressed) : action(std::move(action)), pressed(pressed) {}
    bool is_pressed() const override { return pressed; }
    std::string action;
    bool pressed = false;
    /// The action state already holds this change: the event only tells the handlers of a
    /// press or release made by `Input::action_press` / `action_release`.
    bool announced = false;

protected:
    bool matches_action(const std::string& name) const override { return name == action; }
};

}  // namespace engine

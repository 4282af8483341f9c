#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/vector2.h"
#include "engine/input/input_event.h"

namespace engine {

/// Action state of the process: held actions, and which were pressed or released in the current
/// frame or physics step.
///
/// The tree calls begin_frame(n) at the start of each frame, before it parses that frame's events,
/// begin_physics_step(s) before each physics step and set_in_physics(true/false) around the
/// physics handlers. "Just pressed" then holds for exactly one frame (the frame of the press) and
/// exactly one physics step (the first step run after the press, or the step it happened in):
/// a query made during a physics step looks at the step, any other query at the frame.
class Input {
public:
    static Input& get();

    /// Devices and tests queue events; the tree drains them each frame.
    void push_event(std::shared_ptr<InputEvent> e);
    std::vector<std::shared_ptr<InputEvent>> take_events();
    /// Updates action states, held keys and the mouse position from one event.
    void parse_event(const InputEvent& e);

    void begin_frame(uint64_t frame);
    void begin_physics_step(uint64_t step);
    void set_in_physics(bool in_physics);
    bool is_in_physics() const { return in_physics; }

    bool is_action_pressed(const std::string& action) const;
    /// Pressed in the current frame or physics step (a tap shorter than a frame still counts).
    bool is_action_just_pressed(const std::string& action) const;
    bool is_action_just_released(const std::string& action) const;
    /// Presses / releases the action from code; a release lets go of it whatever holds it. A
    /// press or release that changes the action's state is also queued as an action event, so
    /// the handlers that react to events see it like a key (a touch button's press drops a
    /// weapon as the key does).
    void action_press(const std::string& action);
    void action_release(const std::string& action);

    bool is_key_pressed(Key key) const;
    bool is_mouse_button_pressed(MouseButton button) const;
    /// Screen (viewport) coordinates of the last mouse event.
    Vector2 get_mouse_position() const { return mouse_position; }

    /// Tests: everything released, no queued events.
    void reset();

private:
    static constexpr uint64_t NEVER = UINT64_MAX;
    static constexpr int CODE_SOURCE = -1;  // action_press and action events

    struct ActionState {
        std::set<int> held_by;  // sources holding the action: key, mouse button or code
        uint64_t pressed_frame = NEVER, pressed_step = NEVER;
        uint64_t released_frame = NEVER, released_step = NEVER;
        bool press_awaits_step = false, release_awaits_step = false;
    };

    void hold(const std::string& action, int source);
    void let_go_all(const std::string& action);
    void announce(const std::string& action, bool pressed);
    void let_go(const std::string& action, int source);
    void mark_press(ActionState& state);
    void mark_release(ActionState& state);
    bool is_now(uint64_t frame, uint64_t step) const;
    void parse_key(Key key, bool pressed, bool echo);
    void parse_mouse_button(MouseButton button, bool pressed);

    std::vector<std::shared_ptr<InputEvent>> queue;
    std::map<std::string, ActionState> states;
    std::set<Key> held_keys;
    std::set<MouseButton> held_buttons;
    Vector2 mouse_position;
    uint64_t frame = 0, step = 0;
    bool in_physics = false;
};

}  // namespace engine

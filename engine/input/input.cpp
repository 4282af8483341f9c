/*
 * Tracks, for each action name, the set of sources holding it, and stamps the frame and physics
 * step when that set stops or starts being empty. Queued events leave through take_events and
 * change state once they are handed to parse_event, which asks InputMap which actions a key or
 * button drives. action_press and action_release change the state at once and queue an announced
 * event that parse_event leaves alone. The "just" queries compare the stamps with the counters set
 * by begin_frame and begin_physics_step, so those calls must come before the events and steps they
 * number.
 */
#include "engine/input/input.h"

#include "engine/input/input_map.h"

namespace engine {

namespace {

// Keys and mouse buttons share one source numbering per action.
constexpr int MOUSE_SOURCE_BASE = 1000;

int key_source(Key key) { return static_cast<int>(key); }

// Key::A and MouseButton::LEFT both have the value 1; the base turns them into sources 1 and 1001,
// so releasing one does not let go of the other.
int mouse_source(MouseButton button) { return MOUSE_SOURCE_BASE + static_cast<int>(button); }

}  // namespace

Input& Input::get() {
    static Input input;
    return input;
}

void Input::push_event(std::shared_ptr<InputEvent> e) {
    // Null pointers stop here, so whoever drains the queue can dereference each entry.
    if (e) queue.push_back(std::move(e));
}

std::vector<std::shared_ptr<InputEvent>> Input::take_events() {
    std::vector<std::shared_ptr<InputEvent>> taken;
    // The swap empties the queue before the caller handles anything, so events pushed by a handler
    // wait for the next call instead of growing the list being walked.
    taken.swap(queue);
    return taken;
}

void Input::parse_event(const InputEvent& e) {
    // Screen touches and drags match none of these branches and leave the state as it is.
    if (auto* key = dynamic_cast<const InputEventKey*>(&e)) {
        parse_key(key->keycode, key->pressed, key->echo);
    } else if (auto* mb = dynamic_cast<const InputEventMouseButton*>(&e)) {
        mouse_position = mb->position;
        parse_mouse_button(mb->button, mb->pressed);
    } else if (auto* motion = dynamic_cast<const InputEventMouseMotion*>(&e)) {
        mouse_position = motion->position;
    } else if (auto* action = dynamic_cast<const InputEventAction*>(&e); action && !action->announced) {
        // Replaying an announced press and release in a later frame would stamp that frame too,
        // and one tap would count as just pressed twice.
        if (action->pressed)
            hold(action->action, CODE_SOURCE);
        else
            let_go_all(action->action);
    }
}

void Input::parse_key(Key key, bool pressed, bool echo) {
    if (echo) return;  // a repeat of a held key changes nothing
    if (pressed)
        held_keys.insert(key);
    else
        held_keys.erase(key);
    for (const std::string& action : InputMap::get().actions_of_key(key)) {
        if (pressed)
            hold(action, key_source(key));
        else
            let_go(action, key_source(key));
    }
}

void Input::parse_mouse_button(MouseButton button, bool pressed) {
    if (pressed)
        held_buttons.insert(button);
    else
        held_buttons.erase(button);
    for (const std::string& action : InputMap::get().actions_of_mouse_button(button)) {
        if (pressed)
            hold(action, mouse_source(button));
        else
            let_go(action, mouse_source(button));
    }
}

void Input::begin_frame(uint64_t n) { frame = n; }

void Input::begin_physics_step(uint64_t n) {
    step = n;
    // Gives presses and releases made since the last step their step number. A press between steps
    // 24 and 25 gets pressed_step 25 here; with the flag cleared, step 26 does not claim it again.
    for (auto& [name, state] : states) {
        if (state.press_awaits_step) state.pressed_step = step;
        if (state.release_awaits_step) state.released_step = step;
        state.press_awaits_step = state.release_awaits_step = false;
    }
}

void Input::set_in_physics(bool value) { in_physics = value; }

bool Input::is_action_pressed(const std::string& action) const {
    auto it = states.find(action);
    // Looking up with find keeps a query for an unknown action from creating a state for it.
    return it != states.end() && !it->second.held_by.empty();
}

bool Input::is_action_just_pressed(const std::string& action) const {
    auto it = states.find(action);
    // held_by is not consulted, so an action already let go again still counts in the frame or
    // step of its press.
    return it != states.end() && is_now(it->second.pressed_frame, it->second.pressed_step);
}

bool Input::is_action_just_released(const std::string& action) const {
    auto it = states.find(action);
    return it != states.end() && is_now(it->second.released_frame, it->second.released_step);
}

void Input::action_press(const std::string& action) {
    // Must be read before hold changes the set. If a key already holds the action, code joins as a
    // further source, with no new stamp and no event.
    const bool was_held = is_action_pressed(action);
    hold(action, CODE_SOURCE);
    if (!was_held) announce(action, true);
}

void Input::action_release(const std::string& action) {
    if (!is_action_pressed(action)) return;
    // Drops keys and buttons as well as code. When the player later lifts such a key, let_go finds
    // no source to erase, so there is no second release.
    let_go_all(action);
    announce(action, false);
}

bool Input::is_key_pressed(Key key) const { return held_keys.count(key) > 0; }

bool Input::is_mouse_button_pressed(MouseButton button) const { return held_buttons.count(button) > 0; }

void Input::reset() {
    // The frame and step counters keep their values; only the state built from events and the
    // physics flag are cleared.
    queue.clear();
    states.clear();
    held_keys.clear();
    held_buttons.clear();
    mouse_position = {};
    in_physics = false;
}

void Input::hold(const std::string& action, int source) {
    ActionState& state = states[action];
    const bool was_held = !state.held_by.empty();
    state.held_by.insert(source);
    // Only the first source counts as a press: a second key bound to the same action joins the set
    // without a new stamp.
    if (!was_held) mark_press(state);
}

void Input::let_go_all(const std::string& action) {
    auto it = states.find(action);
    if (it == states.end() || it->second.held_by.empty()) return;
    it->second.held_by.clear();
    mark_release(it->second);
}

void Input::announce(const std::string& action, bool pressed) {
    auto event = std::make_shared<InputEventAction>(action, pressed);
    event->announced = true;
    queue.push_back(std::move(event));
}

void Input::let_go(const std::string& action, int source) {
    auto it = states.find(action);
    // Erasing nothing means this source was not holding the action, so no release is recorded.
    if (it == states.end() || it->second.held_by.erase(source) == 0) return;
    // With A (source 1) and Left (source 37) both holding an action, lifting A leaves {37} and the
    // action stays pressed; lifting Left empties the set and marks the release.
    if (it->second.held_by.empty()) mark_release(it->second);
}

// A press seen inside a physics step belongs to that step; otherwise to the next step to run.
void Input::mark_press(ActionState& state) {
    // The frame is stamped inside a physics step too, so queries made after the step in the same
    // frame also see the press.
    state.pressed_frame = frame;
    state.pressed_step = in_physics ? step : NEVER;
    state.press_awaits_step = !in_physics;
}

void Input::mark_release(ActionState& state) {
    // The press stamps stay untouched, so a quick tap can be just pressed and just released at
    // once.
    state.released_frame = frame;
    state.released_step = in_physics ? step : NEVER;
    state.release_awaits_step = !in_physics;
}

bool Input::is_now(uint64_t at_frame, uint64_t at_step) const {
    // NEVER is the largest uint64_t, so a stamp still waiting for its step does not match the
    // running counter.
    return in_physics ? at_step == step : at_frame == frame;
}

}  // namespace engine

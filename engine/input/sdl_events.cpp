/*
 * Translates one SDL event at a time into zero or more engine events. Keys and mouse buttons go
 * through lookup functions that give NONE for unsupported codes, and those events are dropped. A
 * vertical wheel turn becomes a button press and release. Finger events share finger_indices,
 * which maps SDL's finger ids to small indices: a finger keeps its index from its first event
 * until it lifts, so one translator must see the whole sequence.
 */
#include "engine/input/sdl_events.h"

#include <SDL.h>

namespace engine {

namespace {

Key key_from_sdl(SDL_Keycode code) {
    // SDL numbers its letter keycodes consecutively, as the Key enum does: SDLK_c is 2 past SDLK_a
    // and becomes Key::A + 2, which is Key::C. Digits and function keys work the same way.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(int(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(int(Key::NUM_0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(int(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_LEFT: return Key::LEFT;
        case SDLK_RIGHT: return Key::RIGHT;
        case SDLK_UP: return Key::UP;
        case SDLK_DOWN: return Key::DOWN;
        case SDLK_SPACE: return Key::SPACE;
        // Left and right modifiers share one Key, so bindings cannot tell the two sides apart;
        // Enter and keypad Enter are merged likewise.
        case SDLK_LCTRL:
        case SDLK_RCTRL: return Key::CTRL;
        case SDLK_LALT:
        case SDLK_RALT: return Key::ALT;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return Key::SHIFT;
        case SDLK_TAB: return Key::TAB;
        case SDLK_ESCAPE: return Key::ESCAPE;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::ENTER;
        case SDLK_BACKSPACE: return Key::BACKSPACE;
        default: return Key::NONE;
    }
}

MouseButton button_from_sdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::LEFT;
        case SDL_BUTTON_RIGHT: return MouseButton::RIGHT;
        case SDL_BUTTON_MIDDLE: return MouseButton::MIDDLE;
        // Further buttons, such as side buttons, end here. Wheel turns arrive as SDL_MOUSEWHEEL
        // and do not pass through this function.
        default: return MouseButton::NONE;
    }
}

std::shared_ptr<InputEvent> key_event(const SDL_KeyboardEvent& k) {
    const Key key = key_from_sdl(k.keysym.sym);
    // Null tells translate to emit nothing, so no event carrying Key::NONE is produced.
    if (key == Key::NONE) return nullptr;
    // SDL's repeat count becomes the echo flag, which Input::parse_key uses to ignore repeats.
    return std::make_shared<InputEventKey>(key, k.state == SDL_PRESSED, k.repeat != 0);
}

std::shared_ptr<InputEvent> mouse_button_event(const SDL_MouseButtonEvent& b) {
    const MouseButton button = button_from_sdl(b.button);
    if (button == MouseButton::NONE) return nullptr;
    return std::make_shared<InputEventMouseButton>(button, b.state == SDL_PRESSED, Vector2(b.x, b.y));
}

}  // namespace

std::vector<std::shared_ptr<InputEvent>> SdlEventTranslator::translate(const SDL_Event& e, Vector2 window_size) {
    std::vector<std::shared_ptr<InputEvent>> out;
    auto add = [&out](std::shared_ptr<InputEvent> ev) {
        if (ev) out.push_back(std::move(ev));
    };
    // Used for positions and movements alike: x 0.5 in a window 800 wide becomes 400, and dx 0.01
    // becomes 8.
    auto scaled = [&window_size](float x, float y) { return Vector2(x * window_size.x, y * window_size.y); };
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: add(key_event(e.key)); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: add(mouse_button_event(e.button)); break;
        case SDL_MOUSEMOTION:
            add(std::make_shared<InputEventMouseMotion>(Vector2(e.motion.x, e.motion.y),
                                                        Vector2(e.motion.xrel, e.motion.yrel)));
            break;
        case SDL_MOUSEWHEEL:
            // A purely horizontal turn has y 0 and gives no event. The size of y is not used: 1
            // and 3 both give one press and one release.
            if (e.wheel.y != 0) {
                const MouseButton b = e.wheel.y > 0 ? MouseButton::WHEEL_UP : MouseButton::WHEEL_DOWN;
                const Vector2 at(e.wheel.mouseX, e.wheel.mouseY);
                add(std::make_shared<InputEventMouseButton>(b, true, at));
                // The release has to follow the press, or the wheel button would stay in Input's
                // held set.
                add(std::make_shared<InputEventMouseButton>(b, false, at));
            }
            break;
        case SDL_FINGERDOWN:
            add(std::make_shared<InputEventScreenTouch>(finger_down(e.tfinger.fingerId), true,
                                                        scaled(e.tfinger.x, e.tfinger.y)));
            break;
        case SDL_FINGERUP:
            add(std::make_shared<InputEventScreenTouch>(finger_up(e.tfinger.fingerId), false,
                                                        scaled(e.tfinger.x, e.tfinger.y)));
            break;
        case SDL_FINGERMOTION:
            add(std::make_shared<InputEventScreenDrag>(finger_of(e.tfinger.fingerId), scaled(e.tfinger.x, e.tfinger.y),
                                                       scaled(e.tfinger.dx, e.tfinger.dy)));
            break;
        default: break;
    }
    return out;
}

// The lowest index no finger on the screen holds, so two thumbs are 0 and 1.
int SdlEventTranslator::finger_down(int64_t finger_id) {
    // A repeated down event for a finger already tracked keeps its index.
    if (auto it = finger_indices.find(finger_id); it != finger_indices.end()) return it->second;
    auto in_use = [this](int index) {
        for (const auto& entry : finger_indices)
            if (entry.second == index) return true;
        return false;
    };
    // With fingers 0 and 1 down, lifting 0 leaves the other at 1, and the next finger to land
    // takes 0 again.
    int index = 0;
    while (in_use(index)) ++index;
    finger_indices[finger_id] = index;
    return index;
}

int SdlEventTranslator::finger_up(int64_t finger_id) {
    // Read before the erase, because the lift event still has to carry the finger's index. An id
    // not seen before gets an index here and loses it on the next line.
    const int index = finger_of(finger_id);
    finger_indices.erase(finger_id);
    return index;
}

int SdlEventTranslator::finger_of(int64_t finger_id) {
    auto it = finger_indices.find(finger_id);
    // A drag from an untracked finger is treated as its landing, and the index stays taken until
    // finger_up.
    return it != finger_indices.end() ? it->second : finger_down(finger_id);
}

}  // namespace engine

#pragma once

#include <string>

namespace engine {

/// Keys the game can bind, independent of any device library.
enum class Key {
    NONE,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    NUM_0,
    NUM_1,
    NUM_2,
    NUM_3,
    NUM_4,
    NUM_5,
    NUM_6,
    NUM_7,
    NUM_8,
    NUM_9,
    LEFT,
    RIGHT,
    UP,
    DOWN,
    SPACE,
    CTRL,
    ALT,
    SHIFT,
    TAB,
    ESCAPE,
    ENTER,
    BACKSPACE,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

/// Mouse buttons; the wheel turns arrive as a press and a release of WHEEL_UP / WHEEL_DOWN.
enum class MouseButton { NONE, LEFT, RIGHT, MIDDLE, WHEEL_UP, WHEEL_DOWN };

/// Name used in the input map ("A", "7", "Left", "Space", "F5"); "" for NONE.
std::string key_name(Key key);
/// Key of an input-map name (case-insensitive); NONE when the name is unknown.
Key key_from_name(const std::string& name);
/// Name used in the input map ("MouseLeft", "WheelUp"); "" for NONE.
std::string mouse_button_name(MouseButton button);
/// Button of an input-map name (case-insensitive); NONE when the name is unknown.
MouseButton mouse_button_from_name(const std::string& name);

}  // namespace engine

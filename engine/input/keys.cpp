/*
 * Converts between Key and MouseButton values and the names used in the input map. Letters, digits
 * and F1 to F12 are computed from their position in the enum, and the rest are looked up in two
 * tables. Reading a name ignores case; writing one gives the spelling in the table or an
 * upper-case letter.
 */
#include "engine/input/keys.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {

// A key outside the computed ranges needs an entry here; without one its name is "" and the input
// map cannot bind it.
const std::array<std::pair<Key, const char*>, 12> NAMED_KEYS = {{
    {Key::LEFT, "Left"},
    {Key::RIGHT, "Right"},
    {Key::UP, "Up"},
    {Key::DOWN, "Down"},
    {Key::SPACE, "Space"},
    {Key::CTRL, "Ctrl"},
    {Key::ALT, "Alt"},
    {Key::SHIFT, "Shift"},
    {Key::TAB, "Tab"},
    {Key::ESCAPE, "Escape"},
    {Key::ENTER, "Enter"},
    {Key::BACKSPACE, "Backspace"},
}};

const std::array<std::pair<MouseButton, const char*>, 5> MOUSE_NAMES = {{
    {MouseButton::LEFT, "MouseLeft"},
    {MouseButton::RIGHT, "MouseRight"},
    {MouseButton::MIDDLE, "MouseMiddle"},
    {MouseButton::WHEEL_UP, "WheelUp"},
    {MouseButton::WHEEL_DOWN, "WheelDown"},
}};

std::string lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes of non-ASCII text can have as plain char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Works only while A to Z, NUM_0 to NUM_9 and F1 to F12 each stay consecutive in the Key enum.
Key offset(Key first, int n) { return static_cast<Key>(static_cast<int>(first) + n); }

int distance(Key from, Key to) { return static_cast<int>(to) - static_cast<int>(from); }

}  // namespace

std::string key_name(Key key) {
    if (key >= Key::A && key <= Key::Z) return std::string(1, char('A' + distance(Key::A, key)));
    if (key >= Key::NUM_0 && key <= Key::NUM_9) return std::string(1, char('0' + distance(Key::NUM_0, key)));
    if (key >= Key::F1 && key <= Key::F12) return "F" + std::to_string(1 + distance(Key::F1, key));
    for (const auto& [k, name] : NAMED_KEYS)
        if (k == key) return name;
    return "";
}

Key key_from_name(const std::string& name) {
    const std::string n = lower(name);
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return offset(Key::A, n[0] - 'a');
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return offset(Key::NUM_0, n[0] - '0');
    // The length limit keeps std::stoi to two digits. "F5" gives 5 and then F1 + 4, which is
    // Key::F5; "F13" fails the range check, matches no table entry and ends as NONE.
    if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f' &&
        std::all_of(n.begin() + 1, n.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        const int f = std::stoi(n.substr(1));
        if (f >= 1 && f <= 12) return offset(Key::F1, f - 1);
    }
    for (const auto& [k, key_label] : NAMED_KEYS)
        if (lower(key_label) == n) return k;
    return Key::NONE;
}

std::string mouse_button_name(MouseButton button) {
    for (const auto& [b, name] : MOUSE_NAMES)
        if (b == button) return name;
    return "";
}

MouseButton mouse_button_from_name(const std::string& name) {
    const std::string n = lower(name);
    for (const auto& [b, label] : MOUSE_NAMES)
        if (lower(label) == n) return b;
    return MouseButton::NONE;
}

}  // namespace engine

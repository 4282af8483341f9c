#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/input/keys.h"

namespace engine {

/// The named actions and the keys and mouse buttons behind each (res/input_map.json).
///
/// The file is one JSON object: action name -> list of key or button names, e.g.
/// `{"action_left": ["Left", "A"], "action_aim": ["MouseRight"]}` (names as in keys.h).
class InputMap {
public:
    static InputMap& get();

    /// Replaces the map with the file's; a fault prints one line naming the file. An unknown key
    /// name drops that binding only; a file that is missing or does not parse leaves the map empty.
    bool load_file(const std::string& path);
    /// Same as load_file with the text given; `source` names it in console lines.
    bool load_text(const std::string& text, const std::string& source);

    void clear();
    void add_action(const std::string& action);
    void erase_action(const std::string& action);
    bool has_action(const std::string& action) const;
    std::vector<std::string> get_actions() const;
    void action_add_key(const std::string& action, Key key);
    void action_add_mouse_button(const std::string& action, MouseButton button);
    bool action_has_key(const std::string& action, Key key) const;
    bool action_has_mouse_button(const std::string& action, MouseButton button) const;
    /// The actions `key` is bound to, in name order.
    std::vector<std::string> actions_of_key(Key key) const;
    std::vector<std::string> actions_of_mouse_button(MouseButton button) const;
    /// The names of the keys, then of the mouse buttons, bound to `action`, each in the order the
    /// map lists them and named as the map names them; empty for an action with none.
    std::vector<std::string> input_names_of(const std::string& action) const;

private:
    struct Binding {
        std::vector<Key> keys;
        std::vector<MouseButton> buttons;
    };
    std::map<std::string, Binding> actions;
};

}  // namespace engine

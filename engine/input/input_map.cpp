/*
 * Holds the bindings from action names to keys and mouse buttons, and fills them from JSON text.
 * load_file reads the whole file and passes it to load_text, which clears the map, parses, and
 * adds each action with the inputs whose names keys.h recognises. Bindings are stored by action,
 * so the lookups by key or button used for incoming events scan the actions. Faults go to the
 * console and turn the result false, while the valid entries of a parsed object stay in place.
 */
#include "engine/input/input_map.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/console.h"

namespace engine {

namespace {

template <class T>
bool contains(const std::vector<T>& list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

template <class T>
void add_once(std::vector<T>& list, T value) {
    // Names ignore case, so a list such as ["A", "a"] yields the same key twice; it is stored and
    // later listed once.
    if (!contains(list, value)) list.push_back(value);
}

}  // namespace

InputMap& InputMap::get() {
    static InputMap map;
    return map;
}

bool InputMap::load_file(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        // load_text clears too, but this path returns before reaching it; without this call the
        // previous bindings would survive a failed open.
        clear();
        console::error(path + ": cannot open the input map");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return load_text(text.str(), path);
}

bool InputMap::load_text(const std::string& text, const std::string& source) {
    clear();
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number past a double's range
        console::error(source + ": " + e.what());
        return false;
    }
    // A bare list or number is valid JSON and gets past the parser, so it needs its own check. An
    // empty object is accepted and gives an empty map.
    if (!doc.is_object()) {
        console::error(source + ": the input map is not a JSON object of actions");
        return false;
    }
    bool ok = true;
    for (const auto& [action, names] : doc.items()) {
        // Added before its list is checked, so has_action is true even for an action whose list is
        // malformed or empty.
        add_action(action);
        if (!names.is_array()) {
            console::error(source + ": action \"" + action + "\": expected a list of keys");
            ok = false;
            continue;
        }
        for (const auto& name : names) {
            // A list or object is named by its kind: printing it whole would recurse as deep as it nests.
            const std::string n = name.is_string()   ? name.get<std::string>()
                                  : name.is_array()  ? "[...]"
                                  : name.is_object() ? "{...}"
                                                     : name.dump();
            // Entries that are not strings are looked up by their JSON text: an unquoted 7 becomes
            // "7" and binds Key::NUM_7, while true matches no name and is reported.
            if (Key key = key_from_name(n); key != Key::NONE)
                action_add_key(action, key);
            else if (MouseButton b = mouse_button_from_name(n); b != MouseButton::NONE)
                action_add_mouse_button(action, b);
            else {
                console::error(source + ": action \"" + action + "\": unknown key \"" + n + "\"");
                ok = false;
            }
        }
    }
    return ok;
}

void InputMap::clear() { actions.clear(); }

// Indexing inserts an empty binding for a new name and leaves an existing action's inputs alone.
void InputMap::add_action(const std::string& action) { actions[action]; }

void InputMap::erase_action(const std::string& action) { actions.erase(action); }

bool InputMap::has_action(const std::string& action) const { return actions.count(action) > 0; }

std::vector<std::string> InputMap::get_actions() const {
    std::vector<std::string> names;
    for (const auto& entry : actions) names.push_back(entry.first);
    return names;
}

// Creates the action if it does not exist yet, so add_action need not come first.
void InputMap::action_add_key(const std::string& action, Key key) { add_once(actions[action].keys, key); }

void InputMap::action_add_mouse_button(const std::string& action, MouseButton button) {
    add_once(actions[action].buttons, button);
}

bool InputMap::action_has_key(const std::string& action, Key key) const {
    auto it = actions.find(action);
    return it != actions.end() && contains(it->second.keys, key);
}

bool InputMap::action_has_mouse_button(const std::string& action, MouseButton button) const {
    auto it = actions.find(action);
    return it != actions.end() && contains(it->second.buttons, button);
}

std::vector<std::string> InputMap::actions_of_key(Key key) const {
    std::vector<std::string> found;
    // std::map iterates in key order, which gives the result its name order. The names are copied
    // out, so callers can loop over them even if the map changes meanwhile.
    for (const auto& [name, binding] : actions)
        if (contains(binding.keys, key)) found.push_back(name);
    return found;
}

std::vector<std::string> InputMap::actions_of_mouse_button(MouseButton button) const {
    std::vector<std::string> found;
    for (const auto& [name, binding] : actions)
        if (contains(binding.buttons, button)) found.push_back(name);
    return found;
}

std::vector<std::string> InputMap::input_names_of(const std::string& action) const {
    std::vector<std::string> names;
    auto it = actions.find(action);
    // An unknown action and one without inputs look the same to the caller: both give an empty
    // list.
    if (it == actions.end()) return names;
    for (Key key : it->second.keys) names.push_back(key_name(key));
    for (MouseButton button : it->second.buttons) names.push_back(mouse_button_name(button));
    return names;
}

}  // namespace engine

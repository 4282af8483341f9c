#include "game/script/mission_hooks.h"

#include <cctype>
#include <string>

#include "engine/core/callable.h"

namespace game {

namespace {

// What the player tells the scene; see elements/player.
constexpr const char* PLAYER_SIGNALS[] = {
    "player_died",      "player_respawned",  "player_jumped",   "player_healthChanged",
    "player_pickedUpWeapon", "player_usedWeapon", "weapon_equipped", "weapon_unequipped",
};

// What placed level-flow nodes and usable points tell the scene, whatever their name.
constexpr const char* CHILD_SIGNALS[] = {"touchdown", "interact_activated"};

/// "player_healthChanged" -> "player_health_changed".
std::string snake_case(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (std::isupper(static_cast<unsigned char>(c))) {
            out += '_';
            c = char(std::tolower(static_cast<unsigned char>(c)));
        }
        out += c;
    }
    return out;
}

/// The root's handler of `signal` from `child`: `_on_<child>_<signal>`, with the signal's name in
/// snake case or as it is; empty when the root offers neither.
std::string handler_of(const engine::Node* root, const engine::Node* child, const std::string& signal) {
    const std::string start = "_on_" + child->get_name() + "_";
    for (const std::string& name : {snake_case(signal), signal})
        if (root->has_method(start + name))
            return start + name;
    return "";
}

void hook(engine::Node* root, engine::Node* child, const std::string& signal) {
    const std::string handler = handler_of(root, child, signal);
    if (handler.empty() || !child->has_signal(signal))
        return;
    const engine::Callable callable(root, handler);
    if (!child->is_connected(signal, callable))
        child->connect(signal, callable);
}

}  // namespace

void connect_mission_hooks(engine::Node* root) {
    if (!root)
        return;
    if (engine::Node* player = root->get_node_or_null("player"))
        for (const char* signal : PLAYER_SIGNALS)
            hook(root, player, signal);
    for (engine::Node* child : root->get_children())
        for (const char* signal : CHILD_SIGNALS)
            hook(root, child, signal);
}

}  // namespace game

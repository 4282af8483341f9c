/*
 * Finds out whom a hit concerns and which parts it struck from node groups, and calls operations
 * by name on receivers that may not have them.
 */
#include "game/script/damageable.h"

#include "engine/core/class_db.h"

namespace game {

namespace {

constexpr std::string_view PART_PREFIX = "part_";

}  // namespace

engine::Node* main_body_of(engine::Node* node) {
    for (engine::Node* n = node; n; n = n->get_parent())
        if (n->is_in_group("main_body"))
            return n;
    return nullptr;
}

std::vector<std::string> parts_of(const engine::Node* node) {
    std::vector<std::string> parts;
    // The size test drops a group named just "part_", which would give an empty part; "part_head"
    // gives "head". `node` must not be null.
    for (const std::string& group : node->get_groups())
        if (group.size() > PART_PREFIX.size() && group.starts_with(PART_PREFIX))
            parts.push_back(group.substr(PART_PREFIX.size()));
    return parts;
}

bool call_if_offered(engine::Node* receiver, const std::string& operation, const engine::Array& args) {
    if (!receiver || !receiver->has_method(operation))
        return false;
    // The operation's own result is dropped; true only means that it was called.
    receiver->callv(operation, args);
    return true;
}

bool offers_without_arguments(const engine::Node* receiver, const std::string& operation) {
    const engine::MethodInfo* method = receiver ? receiver->get_class_info().find_method(operation) : nullptr;
    return method && method->required == 0;
}

}  // namespace game

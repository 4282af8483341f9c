/*
 * Resolves a list entry by its stored type: a node path is looked up from `owner`, and other
 * values are read as an object.
 */
#include "game/script/listed.h"

namespace game {

engine::Object* listed_object(const engine::Node& owner, const engine::Variant& entry) {
    return entry.get_if<engine::NodePath>() ? owner.get_node_or_null(entry.as_node_path()) : entry.as_object();
}

}  // namespace game

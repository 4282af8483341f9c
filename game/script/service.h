#pragma once

#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"

namespace game {

/// The project-wide service `name` under the root of the tree that `from` lives in (or of the
/// running tree), when it is of kind T; none otherwise.
template <class T>
T* find_service(const engine::Node* from, const char* name) {
    engine::SceneTree* tree = from && from->get_tree() ? from->get_tree() : engine::SceneTree::current();
    if (!tree || !tree->get_root()) return nullptr;
    return dynamic_cast<T*>(tree->get_root()->get_node_or_null(engine::NodePath(name)));
}

}  // namespace game

#pragma once

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game {

/// One entry of a list of nodes in a setting: scenes list paths from `owner`, code may list the
/// objects themselves. The object, or none when the path leads nowhere.
engine::Object* listed_object(const engine::Node& owner, const engine::Variant& entry);

/// `listed_object` as a node of kind `T`, or none.
template <class T>
T* listed(const engine::Node& owner, const engine::Variant& entry) {
    return dynamic_cast<T*>(listed_object(owner, entry));
}

}  // namespace game

#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/scene/node2d.h"

namespace game {

/// A stop of a patrol route (`elements/patrol_node`). Chained by `next_node`, the stops make a
/// route that ends at a stop without a next one, or loops back to an earlier one.
class PatrolNode : public engine::Node2D {
    GCLASS(PatrolNode, engine::Node2D)
public:
    std::string task_name = "patrol_node";
    engine::Handle<engine::Node> next_node;

    /// Gives the doer the next stop as its errand and lets it decide again; at the last stop
    /// nothing happens.
    void do_task(engine::Node* doer);

    static void bind(engine::Binder<PatrolNode>& b);
};

}  // namespace game

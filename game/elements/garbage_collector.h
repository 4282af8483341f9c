#pragma once

#include "engine/core/handle.h"
#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game {

/// The garbage collector `elements/garbage_collector`: on `clean`, what the scene left far behind
/// `point_zero` (the train, the player) goes: every direct child of the current scene lying more
/// than `range` units to its left, except those in `except`, `point_zero` itself and the rail-side
/// ground pieces (group `chunks`).
class GarbageCollector : public engine::Node {
    GCLASS(GarbageCollector, engine::Node)

public:
    engine::Array except;  // nodes (or paths from the collector) never freed
    engine::Handle<engine::Node> point_zero;
    double range = 10000.0;  // units behind point_zero

    void clean();

    static void bind(engine::Binder<GarbageCollector>& b);

private:
    bool is_excepted(const engine::Node* child) const;
};

}  // namespace game

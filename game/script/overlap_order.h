#pragma once

#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/area_2d.h"

namespace game {

/// What overlaps an area, first entered first. Strikes that reach "the first body part in reach"
/// (blades, kicks, executions) take the part that came in first and still exists, never one that
/// was freed meanwhile, and never one that merely comes earlier in the tree.
class OverlapOrder {
public:
    /// Starts following the bodies (or, with `areas`, the areas) that enter and leave `area`; the
    /// connections last as long as `owner`.
    void follow(engine::Area2D* area, const engine::Object* owner, bool areas);
    /// What overlaps the area now: the ones whose entry was reported, in the order they entered,
    /// then those whose entry is not reported yet (they came in since the last physics step), in
    /// tree order. Nothing freed, nothing that has left.
    std::vector<engine::Node*> current() const;

private:
    engine::Handle<engine::Area2D> watched;
    bool watch_areas = false;
    // Shared with the connections, which may outlive a moved or destroyed order.
    std::shared_ptr<std::vector<engine::Handle<engine::Node>>> entered =
        std::make_shared<std::vector<engine::Handle<engine::Node>>>();
};

}  // namespace game

#pragma once

#include <unordered_map>

#include "engine/core/math.h"
#include "engine/scene/node.h"
#include "engine/scene/task.h"

namespace game {

/// The hit flash `c_hit` of a figure: tints the chosen sprites dark red for a moment when the
/// figure is hurt, then gives each back the tint it had at its first flash.
class CHit : public engine::Node {
    GCLASS(CHit, engine::Node)

public:
    engine::Array affected_nodes;  // drawable nodes (or paths to them from this node)
    engine::Color flash_color = engine::Color(0.678431, 0.141176, 0.141176);
    double flash_duration = 0.12;  // s

    void hit();
    /// The tint remembered for `node` at its first flash; false when none is remembered.
    bool original_color(engine::ObjectID node, engine::Color& out) const;

    static void bind(engine::Binder<CHit>& b);

private:
    std::unordered_map<uint64_t, engine::Color> original_colors;  // by object id, kept once written
    engine::Task revert(engine::ObjectID node);
};

}  // namespace game

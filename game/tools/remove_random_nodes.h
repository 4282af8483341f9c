#pragma once

#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node2d.h"

namespace game {

/// The random node remover (`tools/remove_random_nodes`): at the end of its scene's first frame it
/// frees a few of the listed scene objects, each drawn by its weight, so that a scene varies from
/// one visit to the next. `nodes` maps each candidate (a path from the remover in scene data, or
/// the node itself) to its weight, in the order listed.
class RemoveRandomNodes : public engine::Node2D {
    GCLASS(RemoveRandomNodes, engine::Node2D)
public:
    engine::Dictionary nodes;
    std::string selection_type = "manual";  // "random": draw the count from min to max
    int nodes_to_remove = 1;
    int min_removed = 1;
    int max_removed = 3;

    void _ready() override;
    void roll_and_remove();
    /// A candidate of `pool` drawn by weight among those that still exist; none when their
    /// weights add up to 0 or less.
    engine::Node* weighted_pick(const engine::Dictionary& pool) const;

    static void bind(engine::Binder<RemoveRandomNodes>& b);

private:
    engine::Node* candidate(const engine::Variant& key) const;
    const engine::Variant* pick_key(const engine::Dictionary& pool) const;
};

}  // namespace game

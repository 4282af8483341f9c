#pragma once

#include "engine/scene/node2d.h"

namespace game {

/// A pit of sharpened bamboo (`elements/spikes`): a soldier of either side, or the player, who
/// falls into its `hurtbox` is impaled (artillery damage 500), and six of its fourteen spikes
/// `clip/spike1` .. `clip/spike14`, drawn at random, are bloodied. It never wears out.
class Spikes : public engine::Node2D {
    GCLASS(Spikes, engine::Node2D)

public:
    static constexpr double DAMAGE = 500.0;
    static constexpr int SPIKES = 14;
    static constexpr int BLOODIED = 6;
    static constexpr const char* BLOODY_PICTURE = "sprites/spike_bloody";

    void _on_hurtbox_body_entered(engine::Node* body);

    static void bind(engine::Binder<Spikes>& b);

private:
    void bloody_spikes();
};

}  // namespace game

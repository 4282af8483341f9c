#pragma once

#include "engine/physics/rigid_body_2d.h"

namespace game {

/// A broken spike thrown up by a sprung trap or a shattered barrel (`elements/spike_fragments`):
/// it shows the whole spike, its upper half or its upper third (drawn at random), flies off with
/// a random spin and is gone after 5 s.
class SpikeFragment : public engine::RigidBody2D {
    GCLASS(SpikeFragment, engine::RigidBody2D)

public:
    static constexpr double LIFETIME = 5.0;  // s

    void _ready() override;

    static void bind(engine::Binder<SpikeFragment>& b);
};

/// Adds a spike fragment under `parent` at the world point `at`; the fragment, or none.
SpikeFragment* add_spike_fragment(engine::Node* parent, engine::Vector2 at);

}  // namespace game

#pragma once

#include "engine/physics/character_body_2d.h"

namespace game {

/// The boat in the background (`elements/boat`): it crosses the scene from right to left at a
/// steady speed, sliding along what it meets, and never stops.
class Boat : public engine::CharacterBody2D {
    GCLASS(Boat, engine::CharacterBody2D)

public:
    double speed = 500.0;  // units per second

    void _physics_process(double delta) override;

    static void bind(engine::Binder<Boat>& b);
};

}  // namespace game

#pragma once

#include <cstdint>
#include <string>

#include "engine/core/variant.h"
#include "engine/physics/area_2d.h"

namespace game {

/// A touch trigger `elements/collide_remove`: a picture (a pickup, a marker) that reacts to what
/// touches it when that passes its conditions: it emits `collided`, plays its sound and, unless
/// told to stay, is gone. Its picture may bob along one line while the shape stays put.
class CollideRemove : public engine::Area2D {
    GCLASS(CollideRemove, engine::Area2D)

public:
    bool remove_on_collide = true;
    std::string sprite_path;  // a picture; empty keeps the sprite's own
    std::string sound_path;   // a sound scene; empty: silent
    double sprite_scale = 6.0;
    double collision_scale = 1.0;
    // What a toucher must have: every group, every method, every member (empty lists pass).
    engine::Array group_conditions, method_conditions, property_conditions;
    bool floating = false;
    double float_speed = 0.0;  // s: one whole bob
    double float_height = 0.0;
    double float_width = 0.0;

    void _ready() override;
    void _process(double delta) override;

    void _on_area_shape_entered(int64_t area_rid, engine::Node* area, int area_shape_index, int local_shape_index);
    void _on_body_shape_entered(int64_t body_rid, engine::Node* body, int body_shape_index, int local_shape_index);
    /// Whether `toucher` meets every condition.
    bool passes(const engine::Node* toucher) const;

    static void bind(engine::Binder<CollideRemove>& b);

private:
    double clock = 0.0;  // s of bobbing
    bool removed = false;  // several shape pairs may pass in the step that removes it

    void touched(engine::Node* toucher);
};

}  // namespace game

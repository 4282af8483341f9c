#pragma once

#include <string>

#include "engine/physics/area_2d.h"

namespace game {

/// The enter-area spawner (`tools/area_instantiate`): each time the player walks into its area
/// it adds one more instance of `addScene` to the current scene, at `global_pos`. Its scene
/// connects the area's `body_shape_entered` to `_on_body_shape_entered`, so an entry counts once
/// for every pair of shapes that begin to touch.
class AreaInstantiate : public engine::Area2D {
    GCLASS(AreaInstantiate, engine::Area2D)
public:
    std::string addScene;  // a scene name; empty for none
    engine::Vector2 global_pos;

    void _on_body_shape_entered(const engine::Variant& body_rid, engine::Node* body, int body_shape_index,
                                int local_shape_index);

    static void bind(engine::Binder<AreaInstantiate>& b);
};

}  // namespace game

/*
 * Answers a player's entry by building `addScene` and placing it in the current scene; other
 * bodies and an empty name are ignored.
 */
#include "game/tools/area_instantiate.h"

#include "engine/scene/packed_scene.h"
#include "engine/scene/scene_tree.h"

namespace game {

REGISTER_CLASS(AreaInstantiate, "tools/area_instantiate")

void AreaInstantiate::bind(engine::Binder<AreaInstantiate>& b) {
    BIND_SETTING(b, addScene, "");
    BIND_SETTING(b, global_pos, engine::Vector2());
    BIND_METHOD(b, _on_body_shape_entered);
}

void AreaInstantiate::_on_body_shape_entered(const engine::Variant&, engine::Node* body, int, int) {
    if (!body || !body->is_in_group("player") || addScene.empty())
        return;
    engine::Node* scene = get_tree() ? get_tree()->get_current_scene() : nullptr;
    // Built only when there is a current scene to own it, so no instance is left without a parent.
    engine::Node* added = scene ? engine::instantiate_scene(addScene) : nullptr;
    if (!added)
        return;
    // Added before it is placed, because a global position is worked out through the parent's
    // transform. A root that is not a `Node2D` is added all the same, but not moved.
    scene->add_child(added);
    if (auto* placed = dynamic_cast<engine::Node2D*>(added))
        placed->set_global_position(global_pos);
}

}  // namespace game

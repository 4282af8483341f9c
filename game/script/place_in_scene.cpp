#include "game/script/place_in_scene.h"

#include "engine/scene/scene_tree.h"
#include "game/script/spawning.h"

namespace game {

bool place_in_current_scene(const engine::Node* from, engine::Node* node, engine::Vector2 at, double turn) {
    if (!node)
        return false;
    engine::SceneTree* tree = from ? from->get_tree() : nullptr;
    engine::Node* scene = tree ? tree->get_current_scene() : nullptr;
    if (!scene) {
        delete node;
        return false;
    }
    // Placed before it enters, so that it starts where it belongs.
    place_under(node, scene, at, turn);
    scene->add_child(node);
    return true;
}

}  // namespace game

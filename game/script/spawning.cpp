#include "game/script/spawning.h"

#include "engine/scene/node2d.h"
#include "engine/scene/scene_tree.h"

namespace game {

void set_if_member(engine::Node* node, const std::string& member, const engine::Variant& value) {
    if (node && node->has_member(member))
        node->set(member, value);
}

void place_under(engine::Node* node, const engine::Node* parent, engine::Vector2 at, double turn) {
    auto* placed = dynamic_cast<engine::Node2D*>(node);
    if (!placed)
        return;
    engine::Transform2D local(turn, at);
    if (auto* space = dynamic_cast<const engine::Node2D*>(parent))
        local = space->get_global_transform().affine_inverse() * local;
    placed->position = local.origin;
    placed->rotation = local.get_rotation();
}

engine::Node* add_to_current_scene(const engine::Node* from, engine::Node* node, engine::Vector2 at, double turn) {
    engine::SceneTree* tree = from ? from->get_tree() : nullptr;
    engine::Node* scene = tree ? tree->get_current_scene() : nullptr;
    if (!node || !scene) {
        delete node;
        return nullptr;
    }
    place_under(node, scene, at, turn);
    scene->add_child(node);
    return node;
}

engine::Task free_after(engine::Node* node, double seconds) {
    co_await engine::wait(node, seconds, false);
    node->queue_free();
}

}  // namespace game

/*
 * Helpers for nodes made at run time: they set members by name, turn a global pose into a local
 * one, and schedule removal.
 */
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
    // Undoing the parent's global transform gives the local pose; under a parent that is not 2D,
    // the global pose is used unchanged.
    if (auto* space = dynamic_cast<const engine::Node2D*>(parent))
        local = space->get_global_transform().affine_inverse() * local;
    placed->position = local.origin;
    placed->rotation = local.get_rotation();
}

engine::Task free_after(engine::Node* node, double seconds) {
    co_await engine::wait(node, seconds, false);
    node->queue_free();
}

}  // namespace game

/*
 * Repeats a scan that leaves at most one nearby object showing its prompt. A coroutine started
 * from _ready waits one period and then runs a pass, for as long as the node stays in the tree.
 * The pass gets its winner from nearest_in_group and then tells the group's members by method name
 * to show or hide. That search keeps no state of its own, so Player::interact_nearest shares it
 * with another filter and no distance limit.
 */
#include "game/elements/player_interact.h"

#include <vector>

#include "engine/scene/scene_tree.h"

namespace game {

using engine::Node;
using engine::Node2D;

REGISTER_CLASS(PlayerInteract, "elements/player_interact")

void PlayerInteract::bind(engine::Binder<PlayerInteract>& b) {
    BIND_SETTING(b, last_shown_node, engine::Handle<Node>());
    BIND_METHOD(b, start_interact_loop);
    BIND_METHOD(b, process_nearby_interactables);
}

void PlayerInteract::_ready() { start_interact_loop(); }

void PlayerInteract::start_interact_loop() {
    if (!looping)
        interact_loop();
}

engine::Task PlayerInteract::interact_loop() {
    looping = true;
    while (is_inside_tree()) {
        co_await engine::wait(this, SCAN_PERIOD);
        // The node may have left the tree during the wait, after the loop condition was tested.
        if (is_inside_tree())
            process_nearby_interactables();
    }
    looping = false;
}

void PlayerInteract::process_nearby_interactables() {
    engine::SceneTree* tree = get_tree();
    if (!tree)
        return;
    const Node* nearest = nearest_in_group(
        tree, "interactable", get_global_position(), [this](Node2D* n) { return n != this; }, INTERACT_RADIUS);
    // Held weakly: an object may free another while it shows or hides.
    std::vector<engine::Handle<Node>> members;
    for (Node* member : tree->get_nodes_in_group("interactable"))
        members.emplace_back(member);
    for (const engine::Handle<Node>& handle : members) {
        Node* member = handle.get();
        // The pointer `nearest` is only compared, since an earlier call may have freed its node. A
        // freed member reads as null, which equals `nearest` when nothing is in reach; the null
        // test below stops that call.
        const char* operation = member == nearest ? "show_interact_ui" : "hide_interact_ui";
        if (member && member->has_method(operation))
            member->call(operation);
    }
}

Node2D* nearest_in_group(engine::SceneTree* tree, const std::string& group, engine::Vector2 from,
                         const std::function<bool(Node2D*)>& accept, double limit) {
    if (!tree)
        return nullptr;
    Node2D* nearest = nullptr;
    double nearest_distance = limit;
    for (Node* member : tree->get_nodes_in_group(group)) {
        auto* placed = dynamic_cast<Node2D*>(member);
        if (!placed || !accept(placed))
            continue;
        const double distance = placed->get_global_position().distance_to(from);
        // With a limit of 125, distances 130, 90 and 90 pick the second node.
        if (distance < nearest_distance) {
            nearest = placed;
            nearest_distance = distance;
        }
    }
    return nearest;
}

}  // namespace game

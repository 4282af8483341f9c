#include "game/elements/exit.h"

#include "engine/core/console.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_tree.h"
#include "game/elements/start.h"

namespace game {

REGISTER_CLASS(Exit, "elements/exit")

namespace {

// The exits under way, whatever scene they are in.
constexpr const char* LEAVING_GROUP = "exits_leaving";

/// The scene `node` is part of: its ancestor directly under the tree's root.
const engine::Node* scene_root_of(const engine::Node* node) {
    while (node && node->get_parent() && node->get_parent()->get_parent())
        node = node->get_parent();
    return node;
}

}  // namespace

void Exit::bind(engine::Binder<Exit>& b) {
    BIND_SETTING(b, destination, "");
    BIND_SETTING(b, fallback, "level_select");
    BIND_SETTING(b, speed_scale, 1.0);
    BIND_METHOD(b, exit);
    BIND_METHOD(b, change_scene);
}

void Exit::_ready() { paced_anim(this, speed_scale); }

void Exit::exit() {
    // A mission that ends and fails in one moment leaves by the way it took first.
    if (started || scene_is_leaving(this))
        return;
    started = true;
    add_to_group(LEAVING_GROUP);
    if (engine::AnimationPlayer* anim = get_node_as<engine::AnimationPlayer>("anim"))
        anim->play("exit");
    else
        change_scene();
}

void Exit::change_scene() {
    if (leaving || !get_tree())
        return;
    for (const std::string& name : {destination, fallback}) {
        const std::string scene = scene_of(name);
        if (!scene.empty() && get_tree()->change_scene(scene)) {
            leaving = true;
            return;
        }
    }
    engine::console::warn(get_name() + ": neither \"scenes/" + destination + "\" nor \"scenes/" + fallback +
                          "\" can be loaded; staying in this scene");
}

bool Exit::scene_is_leaving(const engine::Node* node) {
    engine::SceneTree* tree = node ? node->get_tree() : nullptr;
    if (!tree)
        return false;
    const engine::Node* scene = scene_root_of(node);
    for (engine::Node* exit : tree->get_nodes_in_group(LEAVING_GROUP))
        if (scene_root_of(exit) == scene)
            return true;
    return false;
}

std::string Exit::scene_of(const std::string& name) {
    if (name.empty())
        return "";
    // An unsafe name (one that climbs out of res/) exists nowhere.
    const std::string scene = "scenes/" + name;
    return engine::resources::exists(scene) ? scene : "";
}

}  // namespace game

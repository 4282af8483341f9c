/*
 * Shared actions for front-end screens, each working from the screen node it is given. Services,
 * the scene tree and child nodes are looked up on every call, so nothing is kept between calls.
 * Where a sound service, exit node or label is missing, that step is skipped.
 */
#include "game/script/screens.h"

#include "engine/scene/scene_tree.h"
#include "game/elements/exit.h"
#include "game/script/audio.h"
#include "game/script/damageable.h"
#include "game/script/g.h"
#include "game/script/service.h"

namespace game::screens {

void click(const engine::Node* screen, const char* sound) {
    auto* audio = find_service<Audio>(screen, "audio");
    // A screen that is not a Node2D has no world position, so its click plays at the default
    // vector.
    const auto* at = dynamic_cast<const engine::Node2D*>(screen);
    if (audio)
        audio->sound(sound, at ? at->get_global_position() : engine::Vector2());
}

void open(engine::Node* screen, const std::string& name, const std::string& missing) {
    const std::string scene = Exit::scene_of(name);
    // An empty path means there is no scene to open. The message also appears when the screen is
    // outside a tree, and without `g` nothing happens at all.
    if (!scene.empty() && screen->get_tree())
        screen->get_tree()->change_scene(scene);
    else if (G* g = G::of(screen))
        g->message(missing);
}

void home(engine::Node* screen) {
    click(screen);
    screen->get_tree()->change_scene("scenes/main_menu");
}

void leave_by(engine::Node* screen, const std::string& exit) {
    engine::Node* node = screen->get_node_or_null(engine::NodePath(exit));
    // An exit already on its way out is not started a second time.
    if (node && !node->is_queued_for_deletion())
        call_if_offered(node, "exit");
}

void show_mobile_header(engine::Node* screen, const engine::NodePath& path) {
    if (!on_phone(screen))
        return;
    if (engine::Node* label = screen->get_node_or_null(path))
        label->set("text", MOBILE_HEADER);
}

bool on_phone(const engine::Node* screen) {
    const G* g = G::of(screen);
    return g && g->is_mobile;
}

}  // namespace game::screens

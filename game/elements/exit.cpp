#include "game/elements/exit.h"

#include "engine/core/console.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_tree.h"
#include "game/elements/start.h"

namespace game {

REGISTER_CLASS(Exit, "elements/exit")

void Exit::bind(engine::Binder<Exit>& b) {
    BIND_SETTING(b, destination, "");
    BIND_SETTING(b, fallback, "level_select");
    BIND_SETTING(b, speed_scale, 1.0);
    BIND_METHOD(b, exit);
    BIND_METHOD(b, change_scene);
}

void Exit::_ready() { paced_anim(this, speed_scale); }

void Exit::exit() {
    if (started)
        return;
    started = true;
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

std::string Exit::scene_of(const std::string& name) {
    if (name.empty())
        return "";
    // An unsafe name (one that climbs out of res/) exists nowhere.
    const std::string scene = "scenes/" + name;
    return engine::resources::exists(scene) ? scene : "";
}

}  // namespace game

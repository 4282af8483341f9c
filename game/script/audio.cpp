/*
 * Spawns sound scenes by path straight under the tree's root. play_sound looks up the audio
 * service from a given node and hands over to Audio::sound, which instances, places and adds the
 * scene.
 */
#include "game/script/audio.h"

#include "engine/scene/node2d.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_tree.h"
#include "game/script/service.h"

namespace game {

engine::Node* instantiate_if_present(const std::string& path) {
    // Checked first, so a missing scene gives null without reaching the loader.
    return engine::resources::exists(path) ? engine::instantiate_scene(path) : nullptr;
}

REGISTER_CLASS(Audio, "script/audio")

void Audio::bind(engine::Binder<Audio>& b) { BIND_METHOD(b, sound); }

void Audio::sound(const std::string& path, engine::Vector2 position) {
    engine::SceneTree* tree = get_tree();
    if (!tree)
        return;
    engine::Node* instance = instantiate_if_present(path);
    if (!instance)
        return;
    // The root has no transform, so the local position is the world position.
    if (auto* placed = dynamic_cast<engine::Node2D*>(instance))
        placed->position = position;
    // Added last, so the sound already has its place when it enters the tree.
    tree->get_root()->add_child(instance);
}

void play_sound(const engine::Node* from, const std::string& path, engine::Vector2 position) {
    if (auto* audio = find_service<Audio>(from, "audio"))
        audio->sound(path, position);
}

}  // namespace game

/*
 * Puts a headshot sound into the current scene, not under the head, so that freeing the figure
 * does not cut it off.
 */
#include "game/elements/head.h"

#include "engine/scene/scene_tree.h"
#include "game/script/audio.h"

namespace game {

REGISTER_CLASS(Head, "elements/head")

namespace {
const char* HEADSHOT_SOUND = "elements/sound_headshot";
}

void Head::bind(engine::Binder<Head>& b) { BIND_METHOD(b, sound_headshot); }

void Head::sound_headshot() {
    engine::SceneTree* tree = get_tree();
    engine::Node* scene = tree ? tree->get_current_scene() : nullptr;
    if (!scene) return;
    engine::Node* sound = instantiate_if_present(HEADSHOT_SOUND);
    if (!sound) return;
    scene->add_child(sound);
    // Placed after add_child because a global position depends on the parent; a sound without a
    // place is left as it is.
    if (auto* placed = dynamic_cast<engine::Node2D*>(sound)) placed->set_global_position(get_global_position());
}

}  // namespace game

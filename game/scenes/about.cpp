/*
 * Turns button presses into a camera animation, a change of scene or a run of level unlocks.
 */
#include "game/scenes/about.h"

#include "engine/scene/animation_player.h"
#include "engine/scene/scene_tree.h"
#include "game/script/g.h"
#include "game/script/level_unlocks.h"

namespace game {

REGISTER_CLASS(About, "scenes/about")

void About::bind(engine::Binder<About>& b) {
    BIND_METHOD(b, _on_b_1_2_pressed);
    BIND_METHOD(b, _on_b_2_1_pressed);
    BIND_METHOD(b, _on_b_2_3_pressed);
    BIND_METHOD(b, _on_b_3_2_pressed);
    BIND_METHOD(b, _on_home_pressed);
    BIND_METHOD(b, _on_unlock_all_pressed);
}

void About::_on_home_pressed() { get_tree()->change_scene("scenes/main_menu"); }

// Key by key, each new one saved as it comes.
void About::_on_unlock_all_pressed() {
    // With no profile to be found the press does nothing.
    if (G* g = G::of(this))
        for (const std::string& key : level_unlocks::full_unlock())
            g->unlock_level(key);
}

// The name reads from page to page, so "2_3" moves from the second to the third; without an `anim`
// node the camera stays put.
void About::play(const std::string& move) {
    if (auto* anim = get_node_as<engine::AnimationPlayer>("anim"))
        anim->play(move);
}

}  // namespace game

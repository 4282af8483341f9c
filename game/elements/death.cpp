/*
 * Sends the try button and direct calls alike through end(), which stops early outside a tree or
 * once `ended` is set.
 */
#include "game/elements/death.h"

#include "engine/scene/scene_tree.h"

namespace game {

REGISTER_CLASS(Death, "elements/death")

void Death::bind(engine::Binder<Death>& b) {
    BIND_METHOD(b, end);
    BIND_METHOD(b, _on_try_pressed);
}

void Death::end() {
    if (ended || !get_tree())
        return;
    ended = get_tree()->reload_current_scene();
}

void Death::_on_try_pressed() { end(); }

}  // namespace game

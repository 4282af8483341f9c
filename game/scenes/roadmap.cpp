/*
 * Handles the roadmap's two buttons: going home is left wholly to the shared screens helper, while
 * more calls its click and then changes scene itself.
 */
#include "game/scenes/roadmap.h"

#include "engine/scene/scene_tree.h"
#include "game/script/screens.h"

namespace game {

REGISTER_CLASS(Roadmap, "scenes/roadmap")

void Roadmap::bind(engine::Binder<Roadmap>& b) {
    BIND_METHOD(b, _on_home_pressed);
    BIND_METHOD(b, _on_more_pressed);
}

void Roadmap::_on_home_pressed() { screens::home(this); }

void Roadmap::_on_more_pressed() {
    screens::click(this);
    get_tree()->change_scene("scenes/more_soon");
}

}  // namespace game

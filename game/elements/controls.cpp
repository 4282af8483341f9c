#include "game/elements/controls.h"

#include "engine/scene/scene_tree.h"

namespace game {

REGISTER_CLASS(Controls, "elements/controls")

void Controls::bind(engine::Binder<Controls>& b) { BIND_METHOD(b, _on_play_pressed); }

void Controls::_ready() { get_tree()->set_pause(true); }

void Controls::_on_play_pressed() {
    get_tree()->set_pause(false);
    queue_free();
}

}  // namespace game

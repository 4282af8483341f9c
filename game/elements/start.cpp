/*
 * Finds the child `anim`, sets its pace and plays the opening on it. Without that child
 * `paced_anim` returns null and nothing plays.
 */
#include "game/elements/start.h"

namespace game {

REGISTER_CLASS(Start, "elements/start")

void Start::bind(engine::Binder<Start>& b) { BIND_SETTING(b, speed_scale, 1.0); }

void Start::_ready() {
    if (engine::AnimationPlayer* anim = paced_anim(this, speed_scale))
        anim->play("start");
}

engine::AnimationPlayer* paced_anim(engine::Node* node, double speed_scale) {
    auto* anim = node->get_node_as<engine::AnimationPlayer>("anim");
    if (anim)
        anim->speed_scale = speed_scale;
    return anim;
}

}  // namespace game

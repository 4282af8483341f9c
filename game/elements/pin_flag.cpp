/*
 * Plays a named animation on request, or "start" by itself when start_onready is set, and forwards
 * pop to the child of that name; a missing child is passed over.
 */
#include "game/elements/pin_flag.h"

#include "engine/scene/animation_player.h"
#include "game/script/damageable.h"

namespace game {

REGISTER_CLASS(PinFlag, "elements/pin_flag")

void PinFlag::bind(engine::Binder<PinFlag>& b) {
    BIND_SETTING(b, start_onready, false);
    BIND_METHOD(b, anim_play);
    BIND_METHOD(b, pop);
}

void PinFlag::_ready() {
    if (start_onready)
        anim_play("start");
}

void PinFlag::anim_play(const std::string& what) {
    if (auto* anim = get_node_as<engine::AnimationPlayer>("anim"))
        anim->play(what);
}

void PinFlag::pop() { call_if_offered(get_node_or_null("pop"), "play"); }

}  // namespace game

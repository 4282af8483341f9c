/*
 * Waits out the label's life in a coroutine, then tweens its alpha to zero and queues the node for
 * removal.
 */
#include "game/script/fade_in_x.h"

#include "engine/scene/tween.h"

namespace game {

REGISTER_CLASS(FadeInX, "script/fade_in_x")

void FadeInX::bind(engine::Binder<FadeInX>& b) {
    BIND_SETTING(b, fade_speed, 0.5);
    BIND_SETTING(b, life, 8.0);
}

void FadeInX::_ready() { live_then_fade(); }

engine::Task FadeInX::live_then_fade() {
    co_await engine::wait(this, life);
    auto tween = create_tween();
    tween->tween_property(this, "modulate:a", 0.0, fade_speed);
    // Added after the fade, so removal follows it.
    tween->tween_callback(engine::Callable(this, "queue_free"));
}

}  // namespace game

#pragma once

#include "engine/render/animated_sprite_2d.h"

namespace game {

/// A burning flame for the look of a place (`elements/fire`): it smokes (not on a phone) and
/// now and then throws up embers (`baga`, `baga_long`), every 2 to 20 s, while particles are on.
class Fire : public engine::AnimatedSprite2D {
    GCLASS(Fire, engine::AnimatedSprite2D)

public:
    static constexpr double MIN_EMBERS = 2.0, MAX_EMBERS = 20.0;  // s between bursts

    void _ready() override;

    void _on_baga_timer_timeout();

    static void bind(engine::Binder<Fire>& b);
};

/// Both ember bursts of a fire, `baga` and `baga_long`, under `fire`.
void burst_embers(engine::Node& fire);

/// Restarts `baga_timer` of `fire` with a period drawn from `min` .. `max` seconds.
void restart_embers_timer(engine::Node& fire, double min, double max);

}  // namespace game

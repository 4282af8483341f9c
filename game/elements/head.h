#pragma once

#include "engine/physics/area_2d.h"

namespace game {

/// The head area `area_head` on a figure's head sprite: where head shots land and are heard.
class Head : public engine::Area2D {
    GCLASS(Head, engine::Area2D)

public:
    /// Plays the headshot sound at the head; it belongs to the current scene and ends with it.
    void sound_headshot();

    static void bind(engine::Binder<Head>& b);
};

}  // namespace game

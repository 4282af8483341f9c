#pragma once

#include "engine/render/canvas_layer.h"

namespace game {

/// The controls card `elements/controls`: holds the game paused while it is shown; its play
/// button, which works while paused, resumes the game and removes the card. Its `keys` text names
/// each action in braces, "{action_left}", and shows there the keys the input map binds to it.
class Controls : public engine::CanvasLayer {
    GCLASS(Controls, engine::CanvasLayer)

public:
    void _ready() override;
    void _on_play_pressed();

    static void bind(engine::Binder<Controls>& b);

private:
    void name_the_keys();
};

}  // namespace game

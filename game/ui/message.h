#pragma once

#include "engine/render/canvas_layer.h"

namespace game {

/// The toast `ui/message`: a screen-fixed layer with its words in the child `text`. Entering the
/// tree starts its animation "out", which carries its whole time on screen; when that ends the
/// toast removes itself.
class Message : public engine::CanvasLayer {
    GCLASS(Message, engine::CanvasLayer)

public:
    void _ready() override;
    void _on_anim_animation_finished(const std::string& name);

    static void bind(engine::Binder<Message>& b);
};

}  // namespace game

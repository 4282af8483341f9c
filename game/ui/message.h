#pragma once

#include "engine/render/canvas_layer.h"

namespace game {

/// The toast `ui/message`: a screen-fixed layer with its words in the child `text`. Entering the
/// tree starts its animation "out", which carries its whole time on screen; when that ends the
/// toast removes itself. Toasts up at the same time stand in rows one under the other, each
/// taking the first row no other toast holds.
class Message : public engine::CanvasLayer {
    GCLASS(Message, engine::CanvasLayer)

public:
    static constexpr double ROW_HEIGHT = 44.0;  // px between the rows of toasts shown together

    int row = 0;

    void _ready() override;
    void _on_anim_animation_finished(const std::string& name);

    static void bind(engine::Binder<Message>& b);

private:
    void take_free_row();
};

}  // namespace game

#pragma once

#include "engine/render/canvas_layer.h"

namespace game {

/// A hideable layer `script/hide`: a screen layer (a hint, a card) that its own hide button puts
/// away for good.
class Hide : public engine::CanvasLayer {
    GCLASS(Hide, engine::CanvasLayer)

public:
    void _on_hide_pressed();

    static void bind(engine::Binder<Hide>& b);
};

}  // namespace game

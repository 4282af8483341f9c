#pragma once

#include "engine/render/canvas_layer.h"

namespace engine {

/// A canvas layer (behind the world by default) whose ParallaxLayer children scroll with the
/// camera, each at its own rate.
class ParallaxBackground : public CanvasLayer {
    GCLASS(ParallaxBackground, CanvasLayer)
public:
    static void bind(Binder<ParallaxBackground>& b);
    ParallaxBackground() { layer = -100; }

    Vector2 scroll_offset;       // added to the camera's scroll
    Vector2 scroll_base_offset;
    Vector2 scroll_base_scale{1, 1};

    /// The scroll the layers follow: the camera's (canvas transform origin) and the offsets.
    Vector2 get_scroll() const;
    /// The camera's zoom, which the layers take on.
    Vector2 get_zoom() const;
};

}  // namespace engine

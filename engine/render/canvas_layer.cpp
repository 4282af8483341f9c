/*
 * Binds the layer's settings and computes its transform from the current fields on every call, so
 * changes need no notification.
 */
#include "engine/render/canvas_layer.h"

#include "engine/core/class_db.h"
#include "engine/render/viewport.h"

namespace engine {

REGISTER_CLASS(CanvasLayer, "CanvasLayer")

void CanvasLayer::bind(Binder<CanvasLayer>& b) {
    BIND_SETTING(b, layer, 1);
    BIND_SETTING(b, offset, Vector2());
    BIND_SETTING(b, rotation, 0.0);
    BIND_SETTING(b, scale, Vector2(1, 1));
    BIND_SETTING(b, visible, true);
    BIND_SETTING(b, follow_viewport, false);
    BIND_METHOD(b, show);
    BIND_METHOD(b, hide);
}

Transform2D CanvasLayer::get_final_transform() const {
    const Transform2D own = Transform2D::from_parts(offset, rotation, scale);
    // own applies before the camera: when following at zoom 2, an offset of 10 moves the layer 20
    // pixels.
    return follow_viewport ? Viewport::get().get_canvas_transform() * own : own;
}

}  // namespace engine

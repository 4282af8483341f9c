/*
 * Turns the viewport's canvas transform into the scroll and zoom that parallax layers read.
 */
#include "engine/render/parallax_background.h"

#include "engine/core/class_db.h"
#include "engine/render/viewport.h"

namespace engine {

REGISTER_CLASS(ParallaxBackground, "ParallaxBackground")

void ParallaxBackground::bind(Binder<ParallaxBackground>& b) {
    BIND_SETTING(b, layer, -100);
    BIND_SETTING(b, scroll_offset, Vector2());
    BIND_SETTING(b, scroll_base_offset, Vector2());
    BIND_SETTING(b, scroll_base_scale, Vector2(1, 1));
}

Vector2 ParallaxBackground::get_scroll() const {
    // The offsets are added before scaling, so scroll_base_scale scales them as well as the
    // camera's part.
    return (Viewport::get().get_canvas_transform().get_origin() + scroll_offset + scroll_base_offset) * scroll_base_scale;
}

Vector2 ParallaxBackground::get_zoom() const {
    const Transform2D& t = Viewport::get().get_canvas_transform();
    // Axis lengths ignore rotation: an axis of (0, 2) gives a zoom of 2.
    return {t.x.length(), t.y.length()};
}

}  // namespace engine

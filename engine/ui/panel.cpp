/*
 * Draws a background rectangle and, over it, an outline when the border has a width.
 */
#include "engine/ui/panel.h"

#include "engine/render/canvas.h"

namespace engine {

REGISTER_CLASS(Panel, "Panel")

void Panel::bind(Binder<Panel>& b) {
    BIND_SETTING(b, bg_color, Color(0.1, 0.1, 0.12, 0.85));
    BIND_SETTING(b, border_color, Color(0.8, 0.8, 0.8, 1));
    BIND_SETTING(b, border_width, 0.0);
}

void Panel::_draw(Canvas& canvas) {
    const Rect2 r(Vector2(), get_size());
    canvas.draw_rect(r, bg_color);
    // Drawn after the fill, which would otherwise cover it.
    if (border_width > 0) canvas.draw_rect(r, border_color, false, border_width);
}

}  // namespace engine

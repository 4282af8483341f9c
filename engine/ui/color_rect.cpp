/*
 * Fills the control's whole area, from its own origin to its size, with one colour.
 */
#include "engine/ui/color_rect.h"

#include "engine/render/canvas.h"

namespace engine {

REGISTER_CLASS(ColorRect, "ColorRect")

void ColorRect::bind(Binder<ColorRect>& b) { BIND_SETTING(b, color, Color(1, 1, 1, 1)); }

void ColorRect::_draw(Canvas& canvas) { canvas.draw_rect(Rect2(Vector2(), get_size()), color); }

}  // namespace engine

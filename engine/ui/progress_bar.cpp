/*
 * Draws the ratio kept by Range as a filled bar, with background, fill and text painted in that
 * order so the number stays readable on top.
 */
#include "engine/ui/progress_bar.h"

#include <cmath>

#include "engine/render/canvas.h"

namespace engine {

REGISTER_CLASS(ProgressBar, "ProgressBar")

ProgressBar::ProgressBar() {
    // Lets pointer events the bar does not take go on to its parent controls.
    mouse_filter = MOUSE_FILTER_PASS;
    style.font_size = 12;
}

void ProgressBar::bind(Binder<ProgressBar>& b) {
    BIND_SETTING(b, show_percentage, true);
    BIND_SETTING(b, bg_color, Color(0.15, 0.15, 0.17, 0.9));
    BIND_SETTING(b, fill_color, Color(0.75, 0.2, 0.2, 1));
}

Vector2 ProgressBar::_get_minimum_size() const {
    // Without text, 1 px of height keeps the bar from vanishing.
    return show_percentage ? Vector2(0, text::line_height(style.font_size)) : Vector2(0, 1);
}

void ProgressBar::_draw(Canvas& canvas) {
    const Vector2 size = get_size();
    canvas.draw_rect(Rect2(Vector2(), size), bg_color);
    canvas.draw_rect(Rect2(0, 0, size.x * get_as_ratio(), size.y), fill_color);
    if (show_percentage)
        canvas.draw_text(Rect2(Vector2(), size), std::to_string(static_cast<int>(std::round(get_as_ratio() * 100))) + "%",
                         style, HORIZONTAL_ALIGNMENT_CENTER, VERTICAL_ALIGNMENT_CENTER, false);
}

}  // namespace engine

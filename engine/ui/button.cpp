/*
 * Draws a text button and derives its minimum size from the text. Changes of text or font size go
 * through update_minimum_size, so a parent container hears of them. Drawing runs from back to
 * front: backing, focus ring, then text, with the backing colour chosen from the draw mode of the
 * base class.
 */
#include "engine/ui/button.h"

#include "engine/render/canvas.h"
#include "engine/ui/setting_names.h"

namespace engine {

REGISTER_CLASS(Button, "Button")

namespace {

const Color NORMAL{0.22, 0.22, 0.25, 0.9}, HOVER{0.3, 0.3, 0.34, 0.9}, DOWN{0.13, 0.13, 0.15, 0.95},
    DISABLED{0.2, 0.2, 0.2, 0.5}, FOCUS_RING{0.9, 0.85, 0.6, 1};

}  // namespace

void Button::bind(Binder<Button>& b) {
    b.property("text", &Button::get_text, &Button::set_text, "");
    BIND_SETTING(b, flat, false);
    b.property(
        "alignment", [](const Button* x) { return Variant(x->alignment); },
        [](Button* x, const Variant& v) {
            x->alignment = enum_from_variant(v, {"left", "center", "right"}, x->alignment, "alignment");
        },
        Variant(1));
    // At least 1, and the text is measured again because the minimum size depends on the font
    // size.
    b.property("font_size", [](const Button* x) { return x->style.font_size; },
               [](Button* x, int s) { x->style.font_size = std::max(1, s); x->update_minimum_size(); }, 16);
    b.property("font_color", [](const Button* x) { return x->style.color; },
               [](Button* x, Color c) { x->style.color = c; }, Color(1, 1, 1, 1));
}

void Button::set_text(const std::string& t) {
    text = t;
    queue_redraw();
    update_minimum_size();
}

Vector2 Button::_get_minimum_size() const {
    // An empty text still counts as one line high, so the button keeps its height when the text is
    // cleared.
    const Vector2 t = text.empty() ? Vector2(0, text::line_height(style.font_size)) : text::measure(text, style.font_size);
    // Padding on both sides: PADDING 8 adds 16 to the width and 8 to the height.
    return t + Vector2(PADDING, PADDING * 0.5) * 2.0;
}

Color Button::backing_color() const {
    switch (get_draw_mode()) {
    case DRAW_PRESSED:
    case DRAW_HOVER_PRESSED: return DOWN;
    case DRAW_HOVER: return HOVER;
    case DRAW_DISABLED: return DISABLED;
    case DRAW_NORMAL: break;
    }
    return NORMAL;
}

void Button::_draw(Canvas& canvas) {
    const Rect2 r(Vector2(), get_size());
    if (!flat) canvas.draw_rect(r, backing_color());
    if (has_focus()) canvas.draw_rect(r, FOCUS_RING, false, 1.0);
    // A copy, so that fading a disabled button's text leaves the set colour alone.
    TextStyle s = style;
    if (disabled) s.color.a *= 0.5;
    canvas.draw_text(Rect2(Vector2(PADDING, 0), r.size - Vector2(PADDING * 2, 0)), text, s,
                     static_cast<HorizontalAlignment>(alignment), VERTICAL_ALIGNMENT_CENTER, false);
}

}  // namespace engine

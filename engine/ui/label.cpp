/*
 * Holds a styled string, reports how much room it needs and draws it. Text, font size, wrapping
 * and outline size affect the measured size, so their setters call update_minimum_size; colours
 * and alignment do not. How much of the text shows is stored solely as a character count, and the
 * ratio is computed from that count on reading and turned back into it on writing.
 */
#include "engine/ui/label.h"

#include "engine/render/canvas.h"
#include "engine/ui/setting_names.h"

namespace engine {

REGISTER_CLASS(Label, "Label")

Label::Label() { mouse_filter = MOUSE_FILTER_IGNORE; }

void Label::bind(Binder<Label>& b) {
    b.property("text", &Label::get_text, &Label::set_text, "");
    b.property("font_size", &Label::get_font_size, &Label::set_font_size, 16);
    b.property("autowrap", &Label::get_autowrap, &Label::set_autowrap, false);
    b.property(
        "horizontal_alignment", [](const Label* l) { return Variant(l->horizontal_alignment); },
        [](Label* l, const Variant& v) {
            // The current value is the fallback, so an unknown name or number leaves the alignment
            // as it was.
            l->horizontal_alignment = enum_from_variant(v, {"left", "center", "right"}, l->horizontal_alignment,
                                                        "horizontal_alignment");
        },
        Variant(0));
    b.property(
        "vertical_alignment", [](const Label* l) { return Variant(l->vertical_alignment); },
        [](Label* l, const Variant& v) {
            l->vertical_alignment = enum_from_variant(v, {"top", "center", "bottom"}, l->vertical_alignment,
                                                      "vertical_alignment");
        },
        Variant(0));
    BIND_SETTING(b, visible_characters, -1);
    b.property("visible_ratio", &Label::get_visible_ratio, &Label::set_visible_ratio, Variant());
    b.property("font_color", [](const Label* l) { return l->style.color; },
               [](Label* l, Color c) { l->style.color = c; }, Color(1, 1, 1, 1));
    b.property("outline_size", [](const Label* l) { return l->style.outline_size; },
               [](Label* l, int s) { l->style.outline_size = s; l->update_minimum_size(); }, 0);
    b.property("outline_color", [](const Label* l) { return l->style.outline_color; },
               [](Label* l, Color c) { l->style.outline_color = c; }, Color(0, 0, 0, 1));
    BIND_METHOD(b, get_total_character_count);
}

void Label::set_text(const std::string& t) {
    if (t == text) return;
    text = t;
    queue_redraw();
    update_minimum_size();
}

void Label::set_font_size(int size) {
    // Zero and negative sizes become 1.
    style.font_size = std::max(1, size);
    update_minimum_size();
}

void Label::set_autowrap(bool on) {
    autowrap = on;
    update_minimum_size();
}

int Label::get_total_character_count() const { return static_cast<int>(text::char_count(text)); }

double Label::get_visible_ratio() const {
    const int total = get_total_character_count();
    // Empty text counts as fully shown, which also keeps the division below from dividing by zero.
    if (visible_characters < 0 || total == 0) return 1.0;
    return std::min(1.0, static_cast<double>(visible_characters) / total);
}

void Label::set_visible_ratio(double ratio) {
    // The product is cut to a whole count: 0.5 of 5 characters shows 2, which reads back as 0.4. A
    // full ratio is stored as -1 rather than the total, so text set later is shown whole too.
    visible_characters = ratio >= 1.0 ? -1 : static_cast<int>(std::max(0.0, ratio) * get_total_character_count());
    queue_redraw();
}

Vector2 Label::_get_minimum_size() const {
    // Without text the label still claims one line of height, so a row does not collapse when its
    // text is cleared.
    if (text.empty()) return {0, text::line_height(style.font_size, style.bold)};
    // A wrapping label gives up its width to its container and grows down instead.
    if (autowrap) return {0, text::measure_wrapped(text, style.font_size, style.bold, get_size().x).y};
    // The outline sticks out on both sides: a size of 3 adds 6 to the width and to the height.
    return text::measure_wrapped(text, style.font_size, style.bold, 0) + Vector2(1, 1) * (2.0 * style.outline_size);
}

void Label::_draw(Canvas& canvas) {
    canvas.draw_text(Rect2(Vector2(), get_size()), text, style, static_cast<HorizontalAlignment>(horizontal_alignment),
                     static_cast<VerticalAlignment>(vertical_alignment), autowrap, visible_characters);
}

}  // namespace engine

/*
 * Two toggle buttons that differ only in the indicator at their right end, a sliding switch or a
 * box. Both share draw_caption for the text and read is_pressed() to draw their state; input and
 * signals come from the button base classes. The space draw_caption leaves free must agree with
 * the minimum size and the indicator's place in each class.
 */
#include "engine/ui/check_button.h"

#include "engine/render/canvas.h"

namespace engine {

REGISTER_CLASS(CheckButton, "CheckButton")
REGISTER_CLASS(CheckBox, "CheckBox")

namespace {

const Color OFF{0.35, 0.35, 0.38, 1}, ON{0.35, 0.7, 0.4, 1}, KNOB{0.95, 0.95, 0.95, 1};

// Text on the left of the indicator, which takes `indicator` px at the right end.
void draw_caption(Canvas& canvas, const Button& b, double indicator) {
    TextStyle s = b.style;
    if (b.disabled) s.color.a *= 0.5;
    // Three paddings: before the text, between text and indicator, and after the indicator. A 200
    // px wide CheckButton leaves 200 - 24 - 36 = 140 for the text.
    canvas.draw_text(Rect2(Vector2(Button::PADDING, 0), b.get_size() - Vector2(Button::PADDING * 3 + indicator, 0)),
                     b.get_text(), s, HORIZONTAL_ALIGNMENT_LEFT, VERTICAL_ALIGNMENT_CENTER, false);
}

}  // namespace

CheckButton::CheckButton() {
    // Without toggle mode, activate() would never flip the state that the switch shows.
    toggle_mode = true;
    flat = true;
    alignment = HORIZONTAL_ALIGNMENT_LEFT;
}

Vector2 CheckButton::_get_minimum_size() const {
    const Vector2 t = Button::_get_minimum_size();
    // The button's minimum already holds two paddings, so only the switch and the gap before it
    // are added.
    return {t.x + SWITCH_SIZE.x + PADDING, std::max(t.y, SWITCH_SIZE.y)};
}

void CheckButton::_draw(Canvas& canvas) {
    if (!flat) canvas.draw_rect(Rect2(Vector2(), get_size()), backing_color());
    draw_caption(canvas, *this, SWITCH_SIZE.x);
    const Vector2 at(get_size().x - PADDING - SWITCH_SIZE.x, (get_size().y - SWITCH_SIZE.y) * 0.5);
    canvas.draw_rect(Rect2(at, SWITCH_SIZE), is_pressed() ? ON : OFF);
    const double knob = SWITCH_SIZE.y - 4;
    // The knob is 14 px wide with 2 px around it: its left edge is at 2 when off and at 36 - 14 -
    // 2 = 20 when on.
    const double x = is_pressed() ? at.x + SWITCH_SIZE.x - knob - 2 : at.x + 2;
    canvas.draw_rect(Rect2(x, at.y + 2, knob, knob), KNOB);
}

CheckBox::CheckBox() {
    toggle_mode = true;
    flat = true;
    alignment = HORIZONTAL_ALIGNMENT_LEFT;
}

Vector2 CheckBox::_get_minimum_size() const {
    const Vector2 t = Button::_get_minimum_size();
    return {t.x + BOX_SIZE + PADDING, std::max(t.y, BOX_SIZE)};
}

void CheckBox::_draw(Canvas& canvas) {
    draw_caption(canvas, *this, BOX_SIZE);
    const Rect2 box(get_size().x - PADDING - BOX_SIZE, (get_size().y - BOX_SIZE) * 0.5, BOX_SIZE, BOX_SIZE);
    canvas.draw_rect(box, KNOB, false, 1.5);
    if (is_pressed()) canvas.draw_rect(box.grow(-4), ON);
}

}  // namespace engine

/*
 * Turns pointer, wheel and key input into changes of the value kept by Range, and draws a track
 * with a grabber at the matching place. A left press starts a drag, and motion then moves the
 * value through follow until the release ends it; wheel and keys go through nudge. follow and
 * _draw must use the same geometry, or the grabber would drift away from the pointer.
 */
#include "engine/ui/slider.h"

#include "engine/input/input_event.h"
#include "engine/render/canvas.h"

namespace engine {

REGISTER_CLASS(Slider, "Slider")
REGISTER_CLASS(HSlider, "HSlider")
REGISTER_CLASS(VSlider, "VSlider")

namespace {

const Color TRACK_COLOR{0.3, 0.3, 0.33, 1}, FILL_COLOR{0.75, 0.7, 0.5, 1}, GRABBER_COLOR{0.95, 0.95, 0.95, 1};

}  // namespace

// Key input is handled just while the slider has the focus, so it must be able to get it.
Slider::Slider() { focus_mode = FOCUS_ALL; }

void Slider::bind(Binder<Slider>& b) {
    BIND_SETTING(b, editable, true);
    BIND_SETTING(b, scrollable, true);
    BIND_SIGNAL(b, drag_started);
    BIND_SIGNAL(b, drag_ended);
}

Vector2 Slider::_get_minimum_size() const { return {GRABBER, GRABBER}; }

void Slider::_gui_input(const InputEvent& event) {
    // A slider that is not editable accepts nothing, so the events stay free for others.
    if (!editable) return;
    if (auto* mb = dynamic_cast<const InputEventMouseButton*>(&event)) {
        if (mb->button == MouseButton::LEFT) {
            if (mb->pressed) {
                dragging = true;
                // Taken before follow moves the value, so that drag_ended can tell whether press
                // and drag together changed it.
                value_at_press = get_value();
                emit_signal("drag_started");
                follow(mb->position);
            } else if (dragging) {
                dragging = false;
                emit_signal("drag_ended", get_value() != value_at_press);
            }
            accept_event();
        } else if (scrollable && mb->pressed && (mb->button == MouseButton::WHEEL_UP || mb->button == MouseButton::WHEEL_DOWN)) {
            nudge(mb->button == MouseButton::WHEEL_UP ? 1 : -1);
            accept_event();
        }
    } else if (auto* mm = dynamic_cast<const InputEventMouseMotion*>(&event); mm && dragging) {
        follow(mm->position);
        accept_event();
    } else if (has_focus()) {
        const char* less = vertical ? "ui_down" : "ui_left";
        const char* more = vertical ? "ui_up" : "ui_right";
        if (event.is_action_pressed(less, true)) {
            nudge(-1);
            accept_event();
        } else if (event.is_action_pressed(more, true)) {
            nudge(1);
            accept_event();
        }
    }
}

// The value under the pointer: the grabber's centre travels the track less half a grabber at
// each end.
void Slider::follow(Vector2 local) {
    const double length = (vertical ? get_size().y : get_size().x) - GRABBER;
    if (length <= 0) return;
    // A vertical slider grows upwards while y grows downwards, so it measures from the bottom.
    const double along = vertical ? get_size().y - local.y : local.x;
    // With a grabber of 10 px on a 110 px slider, the length is 100 and a pointer at 30 gives
    // 0.25. Positions beyond the ends are clamped by set_as_ratio.
    set_as_ratio((along - GRABBER * 0.5) / length);
}

void Slider::nudge(double steps) {
    // Without a step, one nudge is a hundredth of the range: 0.5 for 0 to 50.
    const double by = get_step() > 0 ? get_step() : (get_max() - get_min()) / 100.0;
    set_value(get_value() + by * steps);
}

void Slider::_draw(Canvas& canvas) {
    const Vector2 size = get_size();
    const double ratio = get_as_ratio();
    if (vertical) {
        // Ratio 1 puts the grabber at y 0, the top; ratio 0 puts it at the bottom.
        const double x = (size.x - TRACK) * 0.5, y = (size.y - GRABBER) * (1.0 - ratio);
        canvas.draw_rect(Rect2(x, 0, TRACK, size.y), TRACK_COLOR);
        canvas.draw_rect(Rect2(x, y, TRACK, size.y - y), FILL_COLOR);
        canvas.draw_rect(Rect2(0, y, size.x, GRABBER), GRABBER_COLOR);
    } else {
        const double y = (size.y - TRACK) * 0.5, x = (size.x - GRABBER) * ratio;
        canvas.draw_rect(Rect2(0, y, size.x, TRACK), TRACK_COLOR);
        // The fill ends under the middle of the grabber, which is drawn last and hides the edge.
        canvas.draw_rect(Rect2(0, y, x + GRABBER * 0.5, TRACK), FILL_COLOR);
        canvas.draw_rect(Rect2(x, 0, GRABBER, size.y), GRABBER_COLOR);
    }
}

}  // namespace engine

/*
 * Keeps a number within two ends and on a step grid. The setters for value, ratio, ends and step
 * all lead to set_value, which passes the number through clamped and announces real changes.
 */
#include "engine/ui/range.h"

namespace engine {

REGISTER_CLASS(Range, "Range")

void Range::bind(Binder<Range>& b) {
    b.property("min_value", &Range::get_min, &Range::set_min, 0.0);
    b.property("max_value", &Range::get_max, &Range::set_max, 100.0);
    b.property("step", &Range::get_step, &Range::set_step, 1.0);
    b.property("value", &Range::get_value, &Range::set_value, 0.0);
    b.property("ratio", &Range::get_as_ratio, &Range::set_as_ratio, Variant());
    BIND_METHOD(b, set_value_no_signal);
    BIND_SIGNAL(b, value_changed);
}

double Range::clamped(double v) const {
    // Steps count from min_value, not from 0: with minimum 1 and step 2, 4.2 becomes 5. Clamping
    // comes after, so the maximum can be reached even when it is off the grid.
    if (step > 0) v = min_value + std::round((v - min_value) / step) * step;
    // std::clamp needs ordered ends; when the maximum is below the minimum, the value is the
    // minimum.
    return std::clamp(v, min_value, std::max(min_value, max_value));
}

void Range::set_value(double v) {
    const double to = clamped(v);
    if (to == value) return;
    // Stored before the hook and the signal run, so handlers that call get_value see the new
    // value.
    value = to;
    queue_redraw();
    _value_changed(value);
    emit_signal("value_changed", value);
}

void Range::set_value_no_signal(double v) {
    value = clamped(v);
    queue_redraw();
}

void Range::set_min(double v) {
    min_value = v;
    set_value(value);
}

void Range::set_max(double v) {
    max_value = v;
    set_value(value);
}

void Range::set_step(double v) {
    step = std::max(0.0, v);
    set_value(value);
}

double Range::get_as_ratio() const {
    return max_value > min_value ? (value - min_value) / (max_value - min_value) : 0.0;
}

void Range::set_as_ratio(double ratio) { set_value(min_value + std::clamp(ratio, 0.0, 1.0) * (max_value - min_value)); }

}  // namespace engine

#pragma once

#include "engine/ui/control.h"

namespace engine {

/// A value between `min_value` and `max_value`, snapped to `step` (0: no snapping), with
/// `value_changed(value)` on every change.
class Range : public Control {
    GCLASS(Range, Control)
public:
    static void bind(Binder<Range>& b);

    double get_value() const { return value; }
    void set_value(double v);
    /// Sets the value without `value_changed`.
    void set_value_no_signal(double v);
    double get_min() const { return min_value; }
    void set_min(double v);
    double get_max() const { return max_value; }
    void set_max(double v);
    double get_step() const { return step; }
    void set_step(double v);
    /// Where the value lies between the ends, 0 to 1.
    double get_as_ratio() const;
    void set_as_ratio(double ratio);

protected:
    virtual void _value_changed(double v) {}

private:
    double clamped(double v) const;

    double min_value = 0.0, max_value = 100.0, step = 1.0, value = 0.0;
};

}  // namespace engine

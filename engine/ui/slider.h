#pragma once

#include "engine/ui/range.h"

namespace engine {

/// A range set by dragging a grabber along a track (or clicking on it, or the wheel, or
/// ui_left / ui_right when focused): `drag_started`, then `value_changed` as it moves, then
/// `drag_ended(value_changed)` on release, telling whether the drag changed the value.
class Slider : public Range {
    GCLASS(Slider, Range)
public:
    static constexpr double GRABBER = 16.0;  // px: the grabber's length along the track
    static constexpr double TRACK = 6.0;     // px: the track's thickness

    Slider();
    static void bind(Binder<Slider>& b);

    bool editable = true;
    bool scrollable = true;
    bool is_dragging() const { return dragging; }

    Vector2 _get_minimum_size() const override;
    void _gui_input(const InputEvent& event) override;
    void _draw(Canvas& canvas) override;

protected:
    bool vertical = false;
    void _press_cancelled() override { dragging = false; }

private:
    void follow(Vector2 local);
    void nudge(double steps);

    bool dragging = false;
    double value_at_press = 0.0;
};

/// A slider that runs left (min) to right (max).
class HSlider : public Slider {
    GCLASS(HSlider, Slider)
};

/// A slider that runs bottom (min) to top (max).
class VSlider : public Slider {
    GCLASS(VSlider, Slider)
public:
    VSlider() { vertical = true; }
};

}  // namespace engine

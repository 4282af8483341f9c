#pragma once

#include "engine/ui/container.h"

namespace engine {

/// Shows a window onto one larger child: the child keeps at least its minimum size and is moved
/// by the scroll values; the wheel scrolls, and what lies outside is clipped.
class ScrollContainer : public Container {
    GCLASS(ScrollContainer, Container)
public:
    /// Per axis: no scrolling (the child fits the width), scrolling when needed, or always.
    enum ScrollMode { SCROLL_MODE_DISABLED, SCROLL_MODE_AUTO, SCROLL_MODE_SHOW_ALWAYS, SCROLL_MODE_SHOW_NEVER };
    static constexpr double WHEEL_STEP = 0.125;  // of the visible height per wheel notch

    ScrollContainer();
    static void bind(Binder<ScrollContainer>& b);

    int horizontal_scroll_mode = SCROLL_MODE_AUTO;
    int vertical_scroll_mode = SCROLL_MODE_AUTO;

    double get_h_scroll() const { return scroll.x; }
    void set_h_scroll(double v);
    double get_v_scroll() const { return scroll.y; }
    void set_v_scroll(double v);
    /// How far each axis can scroll.
    Vector2 get_max_scroll() const;
    /// Scrolls just enough to show `c`, a descendant.
    void ensure_control_visible(Control* c);

    Vector2 _get_minimum_size() const override;
    void _gui_input(const InputEvent& event) override;

protected:
    void _sort_children() override;

private:
    Control* content() const;
    Vector2 content_size() const;

    Vector2 scroll;
};

}  // namespace engine

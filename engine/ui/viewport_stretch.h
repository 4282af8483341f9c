#pragma once

#include <memory>

#include "engine/core/rect2.h"
#include "engine/input/input_event.h"

namespace engine {

/// How the game's view of a fixed size sits in a window of any size: scaled to fit while keeping
/// its aspect, centred, with bars on the two sides that are left over.
struct ViewportStretch {
    Vector2 base_size{1280, 720};  ///< the game's own view size
    Vector2 window_size{1280, 720};

    /// Window pixels per view pixel.
    double scale() const;
    /// The view's rectangle in window pixels.
    Rect2 view_rect() const;
    Vector2 window_to_view(Vector2 p) const;
    Vector2 view_to_window(Vector2 p) const;
    /// A copy of a mouse or touch event with its position and motion in view pixels; any other
    /// event is returned as it is.
    std::shared_ptr<InputEvent> to_view(const std::shared_ptr<InputEvent>& e) const;
};

}  // namespace engine

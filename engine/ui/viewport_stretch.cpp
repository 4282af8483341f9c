/*
 * Converts points and input events between window pixels and a fixed-size view. All conversions
 * rest on scale() and view_rect(), computed afresh from the two sizes at each call.
 */
#include "engine/ui/viewport_stretch.h"

namespace engine {

namespace {

template <class E>
std::shared_ptr<InputEvent> with_position(const E& e, const ViewportStretch& s) {
    auto out = std::make_shared<E>(e);
    out->position = s.window_to_view(e.position);
    return out;
}

template <class E>
std::shared_ptr<InputEvent> with_motion(const E& e, const ViewportStretch& s) {
    auto out = std::make_shared<E>(e);
    out->position = s.window_to_view(e.position);
    // A motion is a difference between points, so it is scaled but not shifted by the bars.
    out->relative = e.relative / s.scale();
    return out;
}

}  // namespace

double ViewportStretch::scale() const {
    // An empty size gives 1, which keeps the divisions by the scale valid.
    if (base_size.x <= 0 || base_size.y <= 0 || window_size.x <= 0 || window_size.y <= 0) return 1.0;
    // A 1280x720 view in a 1920x1200 window gives min(1.5, 1.67) = 1.5, so the view is 1920x1080
    // and starts at y 60.
    return std::min(window_size.x / base_size.x, window_size.y / base_size.y);
}

Rect2 ViewportStretch::view_rect() const {
    const Vector2 size = base_size * scale();
    return {((window_size - size) * 0.5).floor(), size};
}

// Points on the bars fall outside the view; they are not clamped.
Vector2 ViewportStretch::window_to_view(Vector2 p) const { return (p - view_rect().position) / scale(); }

Vector2 ViewportStretch::view_to_window(Vector2 p) const { return p * scale() + view_rect().position; }

std::shared_ptr<InputEvent> ViewportStretch::to_view(const std::shared_ptr<InputEvent>& e) const {
    if (auto* b = dynamic_cast<const InputEventMouseButton*>(e.get())) return with_position(*b, *this);
    if (auto* t = dynamic_cast<const InputEventScreenTouch*>(e.get())) return with_position(*t, *this);
    if (auto* m = dynamic_cast<const InputEventMouseMotion*>(e.get())) return with_motion(*m, *this);
    if (auto* d = dynamic_cast<const InputEventScreenDrag*>(e.get())) return with_motion(*d, *this);
    return e;
}

}  // namespace engine

/*
 * Places a parallax layer from its background's scroll and zoom, and works out which repeated
 * copies of its children reach the screen.
 */
#include "engine/render/parallax_layer.h"

#include <cmath>

#include "engine/core/class_db.h"
#include "engine/render/parallax_background.h"

namespace engine {

REGISTER_CLASS(ParallaxLayer, "ParallaxLayer")

namespace {

/// Copies along one axis: the first at or left of the screen's start, through its end.
std::vector<double> copies(double origin, double period, double view) {
    // Without a period there is one copy; this also avoids a division by zero and an endless loop
    // below.
    if (period <= 0) return {0.0};
    std::vector<double> out;
    // Starts one whole period before the screen's start. Origin 130, period 100 and view 300 give
    // k from -3 to 1, at -170, -70, 30, 130 and 230.
    const double first = std::floor(-origin / period) - 1;
    for (double k = first; origin + k * period < view; ++k) out.push_back(k);
    return out;
}

}  // namespace

void ParallaxLayer::bind(Binder<ParallaxLayer>& b) {
    BIND_SETTING(b, motion_scale, Vector2(1, 1));
    BIND_SETTING(b, motion_offset, Vector2());
    BIND_SETTING(b, mirroring, Vector2());
}

Transform2D ParallaxLayer::get_transform() const {
    const auto* background = dynamic_cast<const ParallaxBackground*>(get_parent());
    // Under any other parent it behaves as an ordinary 2D node.
    if (!background) return Node2D::get_transform();
    const Vector2 zoom = background->get_zoom();
    // The scroll is not multiplied by zoom, unlike the position. Position 10, zoom 2, scroll -100
    // and motion_scale 0.5 give 20 - 50 = -30.
    const Vector2 moved = position * zoom + background->get_scroll() * motion_scale + motion_offset * zoom;
    return Transform2D::from_parts(moved, rotation, scale * zoom, skew);
}

std::vector<Vector2> ParallaxLayer::mirror_offsets(const Transform2D& to_screen, Vector2 view_size) const {
    // Periods are measured on screen, but the offsets returned stay in layer units, so the
    // caller's transform scales them.
    const double period_x = mirroring.x * to_screen.x.length(), period_y = mirroring.y * to_screen.y.length();
    std::vector<Vector2> out;
    for (double ky : copies(to_screen.origin.y, period_y, view_size.y))
        for (double kx : copies(to_screen.origin.x, period_x, view_size.x))
            out.emplace_back(kx * mirroring.x, ky * mirroring.y);
    return out;
}

}  // namespace engine

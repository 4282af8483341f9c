/*
 * Draws a polyline with round joints and lets its points be edited one at a time.
 */
#include "engine/render/line_2d.h"

#include "engine/core/class_db.h"
#include "engine/render/canvas.h"

namespace engine {

REGISTER_CLASS(Line2D, "Line2D")

void Line2D::bind(Binder<Line2D>& b) {
    // The defaults given here repeat the field initialisers in the class, so the two should be
    // changed together.
    BIND_SETTING(b, points, std::vector<Vector2>());
    BIND_SETTING(b, width, 10.0);
    BIND_SETTING(b, default_color, Color(0.4, 0.5, 1.0, 1.0));
    BIND_SETTING(b, closed, false);
    BIND_METHOD(b, add_point);
    BIND_METHOD(b, clear_points);
    BIND_METHOD(b, get_point_count);
    BIND_METHOD(b, set_point_position);
}

void Line2D::set_point_position(int i, Vector2 p) {
    // An index outside the list is ignored; the list never grows here.
    if (i >= 0 && i < int(points.size())) points[i] = p;
}

void Line2D::_draw(Canvas& canvas) {
    canvas.draw_polyline(points, default_color, width, closed);
    // The radius is half the line's width, so 10 gives 5. Writing i + 1 < size avoids the wrap
    // that size - 1 would have on an empty list.
    for (size_t i = 1; i + 1 < points.size(); ++i) canvas.draw_circle(points[i], width * 0.5, default_color);  // joints
}

}  // namespace engine

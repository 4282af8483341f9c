/*
 * Declares a 2D node whose public points, width and colour are read afresh whenever _draw runs, so
 * they may be changed directly.
 */
#pragma once

#include <vector>

#include "engine/scene/node2d.h"

namespace engine {

/// A polyline of `width` through `points` in `default_color`.
class Line2D : public Node2D {
    GCLASS(Line2D, Node2D)
public:
    static void bind(Binder<Line2D>& b);

    std::vector<Vector2> points;
    double width = 10.0;
    Color default_color{0.4, 0.5, 1.0, 1.0};
    bool closed = false;

    void add_point(Vector2 p) { points.push_back(p); }
    void clear_points() { points.clear(); }
    // Converted to int, matching the signed index that set_point_position takes.
    int get_point_count() const { return int(points.size()); }
    void set_point_position(int i, Vector2 p);

    void _draw(Canvas& canvas) override;
};

}  // namespace engine

#pragma once

#include <string>
#include <vector>

#include "engine/scene/node2d.h"

namespace engine {

/// A filled polygon (convex or not) in one colour or a colour per point, optionally textured:
/// `uv` gives each point's place in the picture, in its pixels (the points themselves when the
/// counts differ).
class Polygon2D : public Node2D {
    GCLASS(Polygon2D, Node2D)
public:
    static void bind(Binder<Polygon2D>& b);

    std::vector<Vector2> polygon;
    std::vector<Vector2> uv;
    Color color;
    std::vector<Color> vertex_colors;  // used when there is one per point
    std::string texture;
    Vector2 offset;

    void set_polygon(const std::vector<Vector2>& points) { polygon = points; }
    std::vector<Vector2> get_polygon() const { return polygon; }
    void set_uv(const std::vector<Vector2>& points) { uv = points; }
    std::vector<Vector2> get_uv() const { return uv; }

    void _draw(Canvas& canvas) override;
};

}  // namespace engine

/*
 * Draws a filled polygon from settings bound to the class system, building the shifted points and
 * the colours afresh at each draw.
 */
#include "engine/render/polygon_2d.h"

#include "engine/core/class_db.h"
#include "engine/render/canvas.h"
#include "engine/render/pictures.h"

namespace engine {

REGISTER_CLASS(Polygon2D, "Polygon2D")

void Polygon2D::bind(Binder<Polygon2D>& b) {
    BIND_SETTING(b, polygon, std::vector<Vector2>());
    BIND_SETTING(b, uv, std::vector<Vector2>());
    BIND_SETTING(b, color, Color());
    BIND_SETTING(b, vertex_colors, std::vector<Color>());
    BIND_SETTING(b, texture, "");
    BIND_SETTING(b, offset, Vector2());
    BIND_METHOD(b, set_polygon);
    BIND_METHOD(b, get_polygon);
    BIND_METHOD(b, set_uv);
    BIND_METHOD(b, get_uv);
}

void Polygon2D::_draw(Canvas& canvas) {
    if (polygon.size() < 3) return;
    Polygon points = polygon;
    for (Vector2& p : points) p += offset;
    std::vector<Color> colors;
    // With one colour per point, each is tinted by `color`; when the counts differ, a single entry
    // stands for the whole polygon.
    if (vertex_colors.size() == polygon.size())
        for (const Color& c : vertex_colors) colors.push_back(c * color);
    else
        colors.push_back(color);
    const Picture picture = texture.empty() ? nullptr : pictures::get(texture);
    // The fallback is the unshifted `polygon`, so changing `offset` moves the shape without
    // sliding the picture inside it.
    canvas.draw_polygon(points, colors, uv.size() == polygon.size() ? uv : polygon, picture);
}

}  // namespace engine

/*
 * Turns the drawing calls of a canvas item into coloured, textured triangles in screen pixels for
 * the render backend. Pictures and text end in draw_quad; lines, rectangles and circles become
 * polygons and end in draw_polygon. begin_item must run before an item's draws, because it sets
 * the transform and modulate they share and clears the local transform and blend mode left by the
 * previous item.
 */
#include "engine/render/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/pictures.h"
#include "engine/render/render_backend.h"

namespace engine {

namespace {

constexpr int OUTLINE_DIRECTIONS = 8;  // copies of the silhouette around a picture
constexpr double CIRCLE_SEGMENT = 4.0;  // px of circumference per segment, at least 12 segments

// Two triangles sharing the diagonal from corner 0 to corner 2, matching the order in which
// draw_quad lists its corners.
const std::vector<int> QUAD_INDICES{0, 1, 2, 0, 2, 3};

}  // namespace

void Canvas::begin_item(const Transform2D& to_screen, Color modulate) {
    item_transform = to_screen;
    item_modulate = modulate;
    local = Transform2D();
    blend = BlendMode::MIX;
}

void Canvas::draw_set_transform(Vector2 position, double rotation, Vector2 scale) {
    // Replaces the previous local transform; successive calls do not add up.
    local = Transform2D::from_parts(position, rotation, scale);
}

Vector2 Canvas::get_viewport_size() const { return backend.view_size; }

// The local transform applies first, inside the item's space, and the item's own transform second.
Vector2 Canvas::to_screen(Vector2 p) const { return item_transform.xform(local.xform(p)); }

void Canvas::draw_texture(const Picture& picture, Vector2 position, Color modulate) {
    if (picture) draw_texture_rect(picture, Rect2(position, picture->get_size()), modulate);
}

void Canvas::draw_texture(const std::string& name, Vector2 position, Color modulate) {
    draw_texture(pictures::get(name), position, modulate);
}

void Canvas::draw_texture_rect(const Picture& picture, const Rect2& rect, Color modulate) {
    if (picture) draw_texture_rect_region(picture, rect, Rect2(Vector2(), picture->get_size()), modulate);
}

void Canvas::draw_texture_rect_region(const Picture& picture, const Rect2& rect, const Rect2& region, Color modulate,
                                      bool flip_h, bool flip_v, const CanvasMaterial* material) {
    if (!picture || picture->is_empty()) return;
    // The item's modulate enters here, once; draw_quad takes its colour as final and must not
    // multiply it again.
    const Color color = item_modulate * modulate;
    if (material) {
        draw_material_passes(picture, rect, region, color, flip_h, flip_v, *material);
        return;
    }
    draw_quad(picture, rect, region, color, flip_h, flip_v, false, blend);
}

void Canvas::draw_material_passes(const Picture& picture, const Rect2& rect, const Rect2& region, Color color,
                                  bool flip_h, bool flip_v, const CanvasMaterial& m) {
    // The puff replaces the picture altogether: region, flips, outline and flash play no part in
    // it.
    if (m.soft_disc) {
        // The puff is a soft disc centred in the picture's rectangle; the rectangle clips it.
        const double r = std::min(m.disc_radius, 0.5) * rect.size.x;
        const Rect2 disc(rect.get_center() - Vector2(r, r), Vector2(r, r) * 2.0);
        const Picture soft = pictures::get("soft_disc");
        draw_quad(soft, disc, Rect2(Vector2(), soft->get_size()), color * Color(1, 1, 1, m.disc_alpha), false, false,
                  false, blend);
        return;
    }
    if (m.outline) {
        // The outline keeps its own hue whatever the modulate, but takes over the picture's alpha
        // so that both fade together.
        const Color outline = Color(m.outline_color.r, m.outline_color.g, m.outline_color.b, m.outline_color.a * color.a);
        for (int i = 0; i < OUTLINE_DIRECTIONS; ++i) {
            // Steps of 45 degrees, measured in screen pixels, so the outline keeps its width when
            // the item is scaled. For width 2 the first copies shift by (2, 0) and about (1.41,
            // 1.41). They are drawn before the picture, which then covers their middle.
            const Vector2 offset = Vector2::from_angle(TAU * i / OUTLINE_DIRECTIONS) * m.outline_width;
            draw_quad(picture, rect, region, outline, flip_h, flip_v, true, BlendMode::MIX, offset);
        }
    }
    draw_quad(picture, rect, region, color, flip_h, flip_v, false, blend);
    // Added on top of the finished picture, so it has to come last. A flash of 0.5 on a picture
    // with alpha 0.8 adds flash_color at 0.4; values above 1 count as 1.
    if (m.flash > 0)
        draw_quad(picture, rect, region, m.flash_color * Color(1, 1, 1, std::min(m.flash, 1.0) * color.a), flip_h,
                  flip_v, true, BlendMode::ADD);
}

void Canvas::draw_quad(const Picture& picture, const Rect2& rect, const Rect2& region, Color color, bool flip_h,
                       bool flip_v, bool silhouette, BlendMode mode, Vector2 screen_offset) {
    SDL_Texture* texture = backend.texture_of(picture, silhouette);
    if (!texture) return;
    const Vector2 size = picture->get_size();
    // Texture coordinates are fractions of the whole picture: a region from x 32 to 64 in a
    // picture 128 wide gives u 0.25 to 0.5. Flipping swaps the two ends and leaves the corners
    // where they are.
    double u0 = region.position.x / size.x, v0 = region.position.y / size.y;
    double u1 = region.end().x / size.x, v1 = region.end().y / size.y;
    if (flip_h) std::swap(u0, u1);
    if (flip_v) std::swap(v0, v1);
    const Vector2 a = rect.position, b = rect.end();
    // Corners are transformed one by one, so rotation and skew carry over; screen_offset is added
    // afterwards and stays in pixels.
    const std::vector<CanvasVertex> vertices{
        {to_screen(a) + screen_offset, color, {u0, v0}},
        {to_screen({b.x, a.y}) + screen_offset, color, {u1, v0}},
        {to_screen(b) + screen_offset, color, {u1, v1}},
        {to_screen({a.x, b.y}) + screen_offset, color, {u0, v1}},
    };
    backend.draw_triangles(vertices, QUAD_INDICES, texture, mode);
}

void Canvas::draw_polygon(const Polygon& points, const std::vector<Color>& colors, const Polygon& uvs,
                          const Picture& picture) {
    if (points.size() < 3) return;
    SDL_Texture* texture = backend.texture_of(picture);
    const Vector2 size = picture ? picture->get_size() : Vector2(1, 1);
    std::vector<CanvasVertex> vertices(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        // When colours run out the last one repeats, which is how a single colour fills the whole
        // polygon; two colours on four points give the first to point 0 and the second to the
        // rest.
        const Color c = colors.empty() ? Color() : colors[std::min(i, colors.size() - 1)];
        const Vector2 uv = i < uvs.size() ? uvs[i] / size : Vector2();
        vertices[i] = {to_screen(points[i]), item_modulate * c, uv};
    }
    // The indices refer to positions in points, so vertices must keep the same order.
    backend.draw_triangles(vertices, triangulate_polygon(points), texture, blend);
}

void Canvas::draw_colored_polygon(const Polygon& points, Color color) { draw_polygon(points, {color}); }

void Canvas::draw_line(Vector2 from, Vector2 to, Color color, double width) {
    // Half the width to either side of the line: from (0, 0) to (10, 0) at width 4, the quad spans
    // y -2 to 2. Widths below 1 count as 1, in the item's units.
    const Vector2 side = (to - from).normalized().orthogonal() * (std::max(width, 1.0) * 0.5);
    if (side == Vector2()) return;
    draw_colored_polygon({from + side, to + side, to - side, from - side}, color);
}

void Canvas::draw_polyline(const Polygon& points, Color color, double width, bool closed) {
    // Written as i + 1 < size because size() - 1 would wrap around for an empty list.
    for (size_t i = 0; i + 1 < points.size(); ++i) draw_line(points[i], points[i + 1], color, width);
    // With two points the closing line would only repeat the single segment.
    if (closed && points.size() > 2) draw_line(points.back(), points.front(), color, width);
}

void Canvas::draw_rect(const Rect2& rect, Color color, bool filled, double width) {
    const Vector2 a = rect.position, b = rect.end();
    if (filled) {
        draw_colored_polygon({a, {b.x, a.y}, b, {a.x, b.y}}, color);
        return;
    }
    // The border lies inside the rectangle. The side bands leave out the top and bottom ones so
    // that no corner is painted twice, which would show with a translucent colour: at 100x50 and
    // width 2 the sides are 46 high.
    const double w = std::max(width, 1.0);
    draw_rect(Rect2(a, Vector2(rect.size.x, w)), color);
    draw_rect(Rect2(Vector2(a.x, b.y - w), Vector2(rect.size.x, w)), color);
    draw_rect(Rect2(Vector2(a.x, a.y + w), Vector2(w, rect.size.y - 2 * w)), color);
    draw_rect(Rect2(Vector2(b.x - w, a.y + w), Vector2(w, rect.size.y - 2 * w)), color);
}

void Canvas::draw_circle(Vector2 center, double radius, Color color) {
    if (radius <= 0) return;
    // The segment count follows the size on screen, taken from the item's x scale without the
    // local transform. A screen radius of 20 gives 31 segments.
    const double screen_radius = radius * item_transform.get_scale().abs().x;
    const int segments = std::max(12, int(TAU * screen_radius / CIRCLE_SEGMENT));
    Polygon points(segments);
    for (int i = 0; i < segments; ++i) points[i] = center + Vector2::from_angle(TAU * i / segments) * radius;
    draw_colored_polygon(points, color);
}

void Canvas::draw_string(Vector2 position, const std::string& line, const TextStyle& style) {
    // The outline goes down first, shifted up and left by its own thickness, so that the fill
    // lands on top of it.
    if (style.outline_size > 0)
        if (const Picture outline = text::rasterize(line, style.font_size, style.bold, style.outline_size))
            draw_texture(outline, position - Vector2(style.outline_size, style.outline_size), style.outline_color);
    draw_texture(text::rasterize(line, style.font_size, style.bold), position, style.color);
}

void Canvas::draw_text(const Rect2& box, const std::string& s, const TextStyle& style, HorizontalAlignment h_align,
                       VerticalAlignment v_align, bool autowrap, int visible_characters) {
    const std::vector<text::Line> lines = text::wrap(s, style.font_size, style.bold, autowrap ? box.size.x : 0.0);
    if (lines.empty()) return;
    const double line_height = text::line_height(style.font_size, style.bold);
    // The last line adds its own height instead of a full line step: three lines with step 20 and
    // height 18 take 58, so centring in a box 100 high starts 21 down.
    const double height = (lines.size() - 1) * line_height + text::measure("", style.font_size, style.bold).y;
    double y = box.position.y;
    if (v_align == VERTICAL_ALIGNMENT_CENTER) y += (box.size.y - height) * 0.5;
    if (v_align == VERTICAL_ALIGNMENT_BOTTOM) y += box.size.y - height;
    for (const text::Line& line : lines) {
        std::string shown = s.substr(line.begin, line.length);
        if (visible_characters >= 0) {
            // Leaving here also keeps the unsigned subtraction below from wrapping. With 8 visible
            // characters, a line whose first_char is 6 shows 2 of them.
            if (line.first_char >= size_t(visible_characters)) break;
            shown = text::first_chars(shown, size_t(visible_characters) - line.first_char);
        }
        double x = box.position.x;
        // Uses the width of the full line, not of the part shown, so text being revealed stays in
        // place.
        if (h_align == HORIZONTAL_ALIGNMENT_CENTER) x += (box.size.x - line.width) * 0.5;
        if (h_align == HORIZONTAL_ALIGNMENT_RIGHT) x += box.size.x - line.width;
        draw_string(Vector2(std::round(x), std::round(y)), shown, style);
        y += line_height;
    }
}

}  // namespace engine

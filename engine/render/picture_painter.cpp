/*
 * Turns shapes into pixels by scanning rows and columns and blending the colour into the shared
 * image wherever a test passes. Coordinates are in pixels, and shapes that test exact coverage
 * sample at the pixel centre, hence the repeated 0.5. The stripe and border passes read the alpha
 * already in the image, so they must run after the shapes they decorate.
 */
#include "engine/render/picture_painter.h"

#include <algorithm>
#include <cmath>

namespace engine {

void PicturePainter::fill(Color c) { rect(0, 0, width(), height(), c); }

// Rounds outward, so a partly covered pixel gets the full colour: x 1.5 with w 2 paints columns 1
// to 3.
void PicturePainter::rect(double x, double y, double w, double h, Color c) {
    for (int py = int(std::floor(y)); py < int(std::ceil(y + h)); ++py)
        for (int px = int(std::floor(x)); px < int(std::ceil(x + w)); ++px) image.blend_pixel(px, py, c);
}

void PicturePainter::ellipse(double cx, double cy, double rx, double ry, Color c) {
    if (rx <= 0 || ry <= 0) return;
    for (int py = int(cy - ry); py <= int(cy + ry); ++py)
        for (int px = int(cx - rx); px <= int(cx + rx); ++px) {
            const double dx = (px + 0.5 - cx) / rx, dy = (py + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) image.blend_pixel(px, py, c);
        }
}

void PicturePainter::polygon(const std::vector<Vector2>& points, Color c) {
    if (points.size() < 3) return;
    for (int py = 0; py < height(); ++py) {
        const double y = py + 0.5;
        std::vector<double> crossings;
        for (size_t i = 0; i < points.size(); ++i) {
            const Vector2 a = points[i], b = points[(i + 1) % points.size()];
            // The half-open test counts a vertex lying on the scan line once where the outline
            // passes through it, which keeps the crossings paired. It also skips horizontal edges,
            // so the division never sees a zero height.
            if ((a.y <= y) != (b.y <= y)) crossings.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2)
            for (int px = int(std::lround(crossings[i])); px < int(std::lround(crossings[i + 1])); ++px)
                image.blend_pixel(px, py, c);
    }
}

void PicturePainter::line(Vector2 a, Vector2 b, double w, Color c) {
    const Vector2 side = (b - a).normalized().orthogonal() * (w * 0.5);
    polygon({a + side, b + side, b - side, a - side}, c);
}

void PicturePainter::stripes(double period, double w, Color c) {
    for (int py = 0; py < height(); ++py)
        for (int px = 0; px < width(); ++px)
            if (std::fmod(px, period) < w && image.get_pixel(px, py).a > 0.5) image.blend_pixel(px, py, c);
}

void PicturePainter::border(Color c) {
    // Neighbours are tested on a copy, so pixels painted in this pass cannot change the result for
    // the next ones.
    const Image before = image;
    auto inside = [&](int x, int y) { return before.get_pixel(x, y).a > 0.5; };
    for (int py = 0; py < height(); ++py)
        for (int px = 0; px < width(); ++px)
            if (inside(px, py) && !(inside(px - 1, py) && inside(px + 1, py) && inside(px, py - 1) && inside(px, py + 1)))
                image.blend_pixel(px, py, c);
}

void PicturePainter::soft_disc(double cx, double cy, double radius, Color c, double softness) {
    for (int py = 0; py < height(); ++py)
        for (int px = 0; px < width(); ++px) {
            const double d = std::hypot(px + 0.5 - cx, py + 0.5 - cy) / radius;
            if (d >= 1.0) continue;
            // Full alpha holds until the last softness share of the radius, then eases out
            // smoothly. With softness 0.5, d 0.75 gives edge 0.5 and half the alpha.
            const double edge = std::clamp((1.0 - d) / std::max(softness, 1e-6), 0.0, 1.0);
            image.blend_pixel(px, py, c.with_alpha(c.a * edge * edge * (3 - 2 * edge)));
        }
}

}  // namespace engine

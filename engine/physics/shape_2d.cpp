/*
 * Makes shape values and turns them into outline points. Each factory sets its kind and the fields
 * that kind uses, leaving the others at their defaults. The outline is built around the shape's
 * own origin first and transformed at the end, so an uneven scale turns a circle into an ellipse.
 */
#include "engine/physics/shape_2d.h"

#include <cmath>

#include "engine/core/math.h"

namespace engine {

namespace {

constexpr int CIRCLE_OUTLINE_POINTS = 24;

// Adds steps + 1 points, both ends included; `steps` must be above zero.
void add_arc(std::vector<Vector2>& out, Vector2 centre, double radius, double from, double to, int steps) {
    for (int i = 0; i <= steps; ++i) out.push_back(centre + Vector2::from_angle(lerp(from, to, double(i) / steps)) * radius);
}

}  // namespace

Shape2D Shape2D::rectangle(Vector2 size) {
    Shape2D s;
    s.kind = RECTANGLE;
    s.size = size;
    return s;
}

Shape2D Shape2D::circle(double radius) {
    Shape2D s;
    s.kind = CIRCLE;
    s.radius = radius;
    return s;
}

Shape2D Shape2D::capsule(double radius, double height) {
    Shape2D s;
    s.kind = CAPSULE;
    s.radius = radius;
    s.height = height;
    return s;
}

Shape2D Shape2D::segment(Vector2 a, Vector2 b) {
    Shape2D s;
    s.kind = SEGMENT;
    s.a = a;
    s.b = b;
    return s;
}

Shape2D Shape2D::polygon(std::vector<Vector2> points, bool concave) {
    Shape2D s;
    s.kind = concave ? CONCAVE : CONVEX;
    s.points = std::move(points);
    return s;
}

// Matches the exact spelling and leaves `out` alone when the name is unknown.
bool Shape2D::kind_from_name(const std::string& name, Kind& out) {
    static const std::pair<const char*, Kind> NAMES[] = {{"rectangle", RECTANGLE}, {"circle", CIRCLE},
                                                         {"capsule", CAPSULE},     {"segment", SEGMENT},
                                                         {"convex", CONVEX},       {"concave", CONCAVE}};
    for (const auto& [n, k] : NAMES) {
        if (name == n) {
            out = k;
            return true;
        }
    }
    return false;
}

std::vector<Vector2> Shape2D::outline(const Transform2D& xf) const {
    std::vector<Vector2> local;
    switch (kind) {
    case RECTANGLE: {
        const Vector2 h = size * 0.5;
        local = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
        break;
    }
    case CIRCLE:
        // Stops one step short of a full turn, at 345 degrees, so the 24 points lie 15 degrees
        // apart and the first is not repeated.
        add_arc(local, {}, radius, 0, TAU * (CIRCLE_OUTLINE_POINTS - 1) / CIRCLE_OUTLINE_POINTS, CIRCLE_OUTLINE_POINTS - 1);
        break;
    case CAPSULE: {
        // Distance from the middle to each cap's centre: height 30 and radius 10 give 5. A height
        // below twice the radius gives 0, which leaves a circle.
        const double half = std::max(0.0, height * 0.5 - radius);
        add_arc(local, {0, half}, radius, 0, PI, CIRCLE_OUTLINE_POINTS / 2);
        add_arc(local, {0, -half}, radius, PI, TAU, CIRCLE_OUTLINE_POINTS / 2);
        break;
    }
    case SEGMENT: local = {a, b}; break;
    case CONVEX:
    case CONCAVE: local = points; break;
    }
    for (Vector2& p : local) p = xf.xform(p);
    return local;
}

}  // namespace engine

/*
 * Polygon helpers: areas, a centroid, ear-clipping triangulation, overlap through Clipper and a
 * point test. They keep no state between calls and treat a polygon as closed, with the last point
 * joined to the first. Triangulation takes its winding from the signed area, and the overlap
 * converts to integers and back.
 */
#include "engine/render/geometry.h"

#include <clipper.hpp>

#include <cmath>

namespace engine {

namespace {

// Clipper works in integers: polygons are scaled so that a thousandth of a pixel survives.
constexpr double CLIPPER_SCALE = 1000.0;

// Coordinates are rounded to the nearest thousandth: 12.3456 becomes 12346 and comes back from
// to_polygon as 12.346.
ClipperLib::Path to_path(const Polygon& points) {
    ClipperLib::Path path;
    path.reserve(points.size());
    for (const Vector2& p : points)
        path.emplace_back(ClipperLib::cInt(std::llround(p.x * CLIPPER_SCALE)),
                          ClipperLib::cInt(std::llround(p.y * CLIPPER_SCALE)));
    return path;
}

Polygon to_polygon(const ClipperLib::Path& path) {
    Polygon points;
    points.reserve(path.size());
    for (const ClipperLib::IntPoint& p : path) points.emplace_back(p.X / CLIPPER_SCALE, p.Y / CLIPPER_SCALE);
    return points;
}

// winding is 1 or -1 and flips the cross products, so that a convex corner is positive for either
// direction of the outline.
bool is_ear(const Polygon& pts, const std::vector<int>& ring, size_t i, double winding) {
    const size_t n = ring.size();
    const Vector2 a = pts[ring[(i + n - 1) % n]], b = pts[ring[i]], c = pts[ring[(i + 1) % n]];
    // Zero is refused too, so a point on a straight run is not cut as an ear.
    if ((b - a).cross(c - b) * winding <= 0) return false;  // a reflex corner
    for (size_t j = 0; j < n; ++j) {
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
        const Vector2 p = pts[ring[j]];
        const double d1 = (b - a).cross(p - a) * winding, d2 = (c - b).cross(p - b) * winding,
                     d3 = (a - c).cross(p - c) * winding;
        // Points on the triangle's edge count as inside. For corners (0,0), (4,0), (4,4) and p =
        // (3,1) the values are 4, 4 and 8, so p blocks the ear.
        if (d1 >= 0 && d2 >= 0 && d3 >= 0) return false;
    }
    return true;
}

}  // namespace

double polygon_signed_area(const Polygon& points) {
    double sum = 0;
    // The modulo joins the last point to the first; with no points the loop never runs, so it
    // never divides by zero.
    for (size_t i = 0; i < points.size(); ++i) sum += points[i].cross(points[(i + 1) % points.size()]);
    return sum * 0.5;
}

double polygon_area(const Polygon& points) { return std::abs(polygon_signed_area(points)); }

Vector2 polygon_vertex_centroid(const Polygon& points) {
    Vector2 sum;
    for (const Vector2& p : points) sum += p;
    return points.empty() ? sum : sum / double(points.size());
}

std::vector<int> triangulate_polygon(const Polygon& points) {
    std::vector<int> triangles;
    if (points.size() < 3) return triangles;
    const double winding = polygon_signed_area(points) >= 0 ? 1.0 : -1.0;
    std::vector<int> ring(points.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = int(i);
    // Each pass cuts one corner off the ring, so n points give n - 2 triangles. A square gives
    // 3,0,1 and then the remaining 1,2,3.
    while (ring.size() > 3) {
        size_t ear = ring.size();
        for (size_t i = 0; i < ring.size() && ear == ring.size(); ++i)
            if (is_ear(points, ring, i, winding)) ear = i;
        if (ear == ring.size()) ear = 0;  // a self-touching outline: cut anyway rather than stop
        const size_t n = ring.size();
        triangles.insert(triangles.end(), {ring[(ear + n - 1) % n], ring[ear], ring[(ear + 1) % n]});
        ring.erase(ring.begin() + long(ear));
    }
    triangles.insert(triangles.end(), ring.begin(), ring.end());
    return triangles;
}

std::vector<Polygon> intersect_polygons(const Polygon& a, const Polygon& b) {
    ClipperLib::Clipper clipper;
    clipper.AddPath(to_path(a), ClipperLib::ptSubject, true);
    clipper.AddPath(to_path(b), ClipperLib::ptClip, true);
    ClipperLib::Paths solution;
    // A hole in the overlap comes back as a path of its own, not joined to its outer outline.
    clipper.Execute(ClipperLib::ctIntersection, solution, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    std::vector<Polygon> out;
    for (const ClipperLib::Path& path : solution)
        if (path.size() >= 3) out.push_back(to_polygon(path));
    return out;
}

bool is_point_in_polygon(Vector2 p, const Polygon& points) {
    bool inside = false;
    // j trails i by one and starts at the last point. For an empty polygon it wraps around, but
    // the loop ends before using it.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vector2 a = points[i], b = points[j];
        // The first test skips horizontal edges, so the division never meets a zero height. In a
        // square from 0 to 4, p = (1,2) crosses only the edge at x = 4, and one crossing means
        // inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

}  // namespace engine

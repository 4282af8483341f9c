#include "engine/physics/collision_pieces.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Box2D welds polygon points closer than half a linear slop; keep ours a little apart from that.
constexpr double WELD_DISTANCE = 0.3;  // pixels
constexpr double MIN_AREA = 0.01;      // square pixels

double cross(Vector2 o, Vector2 a, Vector2 b) { return (a - o).cross(b - o); }

double signed_area(const std::vector<Vector2>& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += p[i].cross(p[(i + 1) % p.size()]);
    return a * 0.5;
}

// Convex hull (positive signed area) without collinear or welded points.
std::vector<Vector2> convex_hull(std::vector<Vector2> pts) {
    if (pts.size() < 3) return {};
    std::sort(pts.begin(), pts.end(), [](Vector2 a, Vector2 b) { return a.x == b.x ? a.y < b.y : a.x < b.x; });
    std::vector<Vector2> hull(pts.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 1e-8) --k;
        hull[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i]) <= 1e-8) --k;
        hull[k++] = pts[i];
    }
    hull.resize(k > 1 ? k - 1 : k);
    std::vector<Vector2> welded;
    for (Vector2 p : hull) {
        if (welded.empty() || welded.back().distance_to(p) > WELD_DISTANCE) welded.push_back(p);
    }
    while (welded.size() > 1 && welded.front().distance_to(welded.back()) <= WELD_DISTANCE) welded.pop_back();
    return welded;
}

// A polygon piece from corners in pixels; an axis-aligned rectangle is marked as a box.
Piece polygon_piece(const Vector2* pts, int n) {
    Piece p;
    p.type = b2Shape::e_polygon;
    b2Vec2 m[b2_maxPolygonVertices];
    for (int i = 0; i < n; ++i) {
        p.points[i] = pts[i];
        m[i] = to_b2(pts[i]);
    }
    p.count = n;
    p.polygon.Set(m, n);
    p.polygon.m_radius = 0.0f;
    p.box = n == 4;
    p.lo = p.hi = pts[0];
    for (int i = 0; i < n; ++i) {
        const Vector2 a = pts[i], b = pts[(i + 1) % n];
        p.box = p.box && (a.x == b.x || a.y == b.y);
        p.lo = {std::min(p.lo.x, a.x), std::min(p.lo.y, a.y)};
        p.hi = {std::max(p.hi.x, a.x), std::max(p.hi.y, a.y)};
    }
    return p;
}

void add_polygon(std::vector<Piece>& out, const std::vector<Vector2>& hull) {
    if (hull.size() < 3 || signed_area(hull) < MIN_AREA) return;
    // Box2D polygons hold at most eight points: fan a larger hull into several.
    for (size_t start = 1; start + 1 < hull.size(); start += b2_maxPolygonVertices - 2) {
        std::vector<Vector2> fan{hull[0]};
        for (size_t i = start; i < hull.size() && fan.size() < size_t(b2_maxPolygonVertices); ++i) fan.push_back(hull[i]);
        if (fan.size() < 3 || signed_area(fan) < MIN_AREA) continue;
        out.push_back(polygon_piece(fan.data(), int(fan.size())));
    }
}

void add_circle(std::vector<Piece>& out, const Transform2D& local, Vector2 centre, double radius) {
    const double scale = std::max(local.x.length(), local.y.length());
    const double r = radius * scale;
    if (r <= WELD_DISTANCE * 0.5) return;
    Piece p;
    p.type = b2Shape::e_circle;
    p.centre = local.xform(centre);
    p.radius = r;
    p.circle.m_p = to_b2(p.centre);
    p.circle.m_radius = float(r / PIXELS_PER_METER);
    out.push_back(p);
}

void add_transformed_polygon(std::vector<Piece>& out, const Transform2D& local, const std::vector<Vector2>& pts) {
    std::vector<Vector2> m;
    m.reserve(pts.size());
    for (Vector2 v : pts) m.push_back(local.xform(v));
    add_polygon(out, convex_hull(std::move(m)));
}

// A rectangle placed by `local` is a parallelogram. Well clear of welding and of a sliver, its
// hull is its four corners in turn, from the least (by x, then y), turning the way of a positive
// area: what convex_hull gives, without sorting and without allocating. Shapes are placed and
// queried as rectangles at every step (a bullet asks what its rectangle holds).
void add_rectangle(std::vector<Piece>& out, const Transform2D& local, Vector2 h) {
    const Vector2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    Vector2 c[4];
    for (int i = 0; i < 4; ++i) c[i] = local.xform(corners[i]);
    const double doubled_half = cross(c[0], c[1], c[2]);
    bool clear = std::abs(doubled_half) > 1.0;
    for (int i = 0; clear && i < 4; ++i) clear = c[i].distance_to(c[(i + 1) % 4]) > 2 * WELD_DISTANCE;
    if (!clear) {
        add_transformed_polygon(out, local, {corners, corners + 4});
        return;
    }
    if (doubled_half < 0) std::swap(c[1], c[3]);
    int least = 0;
    for (int i = 1; i < 4; ++i)
        if (c[i].x == c[least].x ? c[i].y < c[least].y : c[i].x < c[least].x) least = i;
    const Vector2 hull[4] = {c[least], c[(least + 1) % 4], c[(least + 2) % 4], c[(least + 3) % 4]};
    out.push_back(polygon_piece(hull, 4));
}

bool is_ear(const std::vector<Vector2>& poly, const std::vector<int>& idx, size_t i) {
    const size_t n = idx.size();
    const Vector2 a = poly[idx[(i + n - 1) % n]], b = poly[idx[i]], c = poly[idx[(i + 1) % n]];
    if (cross(a, b, c) <= 1e-8) return false;
    for (size_t j = 0; j < n; ++j) {
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
        const Vector2 p = poly[idx[j]];
        if (cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0) return false;
    }
    return true;
}

// Ear clipping into triangles; neighbouring triangles are merged while the union stays convex.
void add_concave(std::vector<Piece>& out, const Transform2D& local, const std::vector<Vector2>& pts) {
    std::vector<Vector2> poly;
    for (Vector2 v : pts) poly.push_back(local.xform(v));
    if (poly.size() < 3) return;
    if (signed_area(poly) < 0) std::reverse(poly.begin(), poly.end());
    std::vector<int> idx(poly.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = int(i);
    std::vector<std::vector<Vector2>> convex;
    while (idx.size() > 3) {
        size_t ear = idx.size();
        for (size_t i = 0; i < idx.size() && ear == idx.size(); ++i) {
            if (is_ear(poly, idx, i)) ear = i;
        }
        if (ear == idx.size()) break;  // self-crossing outline: keep what was clipped so far
        const size_t n = idx.size();
        convex.push_back({poly[idx[(ear + n - 1) % n]], poly[idx[ear]], poly[idx[(ear + 1) % n]]});
        idx.erase(idx.begin() + long(ear));
    }
    if (idx.size() == 3) convex.push_back({poly[idx[0]], poly[idx[1]], poly[idx[2]]});
    for (auto& c : convex) add_polygon(out, convex_hull(c));
}

}  // namespace

const b2Shape* Piece::shape() const {
    switch (type) {
    case b2Shape::e_circle: return &circle;
    case b2Shape::e_edge: return &edge;
    default: return &polygon;
    }
}

b2AABB Piece::aabb(const b2Transform& xf) const {
    b2AABB box;
    shape()->ComputeAABB(&box, xf, 0);
    return box;
}

std::vector<Piece> build_pieces(const Shape2D& shape, const Transform2D& local) {
    std::vector<Piece> out;
    switch (shape.kind) {
    case Shape2D::RECTANGLE: add_rectangle(out, local, shape.size.abs() * 0.5); break;
    case Shape2D::CIRCLE: add_circle(out, local, {}, shape.radius); break;
    case Shape2D::CAPSULE: {
        const double r = std::abs(shape.radius), half = std::abs(shape.height) * 0.5 - r;
        if (half > 0) {
            add_transformed_polygon(out, local, {{-r, -half}, {r, -half}, {r, half}, {-r, half}});
            add_circle(out, local, {0, -half}, r);
            add_circle(out, local, {0, half}, r);
        } else {
            add_circle(out, local, {}, r);
        }
        break;
    }
    case Shape2D::SEGMENT: {
        const Vector2 a = local.xform(shape.a), b = local.xform(shape.b);
        if (a.distance_to(b) <= WELD_DISTANCE) break;
        Piece p;
        p.type = b2Shape::e_edge;
        p.points[0] = a;
        p.points[1] = b;
        p.count = 2;
        p.edge.SetTwoSided(to_b2(a), to_b2(b));
        p.edge.m_radius = 0.0f;
        out.push_back(p);
        break;
    }
    case Shape2D::CONVEX: add_transformed_polygon(out, local, shape.points); break;
    case Shape2D::CONCAVE: add_concave(out, local, shape.points); break;
    }
    return out;
}

b2Transform to_b2_transform(const Transform2D& xf, Vector2 frame) {
    b2Transform t;
    t.p = to_b2(xf.origin - frame);
    t.q = to_b2_rotation(xf);
    return t;
}

b2Rot to_b2_rotation(const Transform2D& xf) {
    b2Rot q;
    if (xf.x.y == 0 && xf.x.x > 0) {
        // an angle of (signed) zero: what Set gives for it
        q.s = float(xf.x.y);
        q.c = 1.0f;
    } else {
        q.Set(float(xf.get_rotation()));
    }
    return q;
}

}  // namespace engine

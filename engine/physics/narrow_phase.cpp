#include "engine/physics/narrow_phase.h"

#include <cmath>
#include <initializer_list>

namespace engine {

namespace {

// Meters: closer than this the pieces count as touching. Box2D works in floats, so near a long
// shape the direction between nearest points is noise below about 1e-5 m.
constexpr double TOUCH_DISTANCE = 5e-5;
constexpr double CAST_TOLERANCE = 1e-6;   // meters: a sweep stops this close to its target
constexpr double CLOSING_EPSILON = 1e-3;  // share of a motion that still counts as sliding along
constexpr double FACE_SNAP = 0.999;       // a direction this close to a face normal is that normal
constexpr int MAX_CAST_ITERATIONS = 24;

double dot(b2Vec2 a, b2Vec2 b) { return double(a.x) * b.x + double(a.y) * b.y; }

// Snaps `n` to a face normal of either piece: float round-off over long faces would otherwise
// tilt the normal of a flat contact enough to turn sliding into pushing.
void snap_to_face(b2Vec2& n, const PlacedPiece& a, const PlacedPiece& b) {
    auto try_faces = [&n](const b2Shape* s, const b2Rot& q, float sign) {
        if (s->GetType() == b2Shape::e_polygon) {
            const auto* p = static_cast<const b2PolygonShape*>(s);
            for (int i = 0; i < p->m_count; ++i) {
                const b2Vec2 f = sign * b2Mul(q, p->m_normals[i]);
                if (dot(f, n) > FACE_SNAP) {
                    n = f;
                    return true;
                }
            }
        } else if (s->GetType() == b2Shape::e_edge) {
            const auto* e = static_cast<const b2EdgeShape*>(s);
            b2Vec2 f = b2Mul(q, b2Cross(e->m_vertex2 - e->m_vertex1, 1.0f));
            f.Normalize();
            for (b2Vec2 g : {f, -f}) {
                if (dot(sign * g, n) > FACE_SNAP) {
                    n = sign * g;
                    return true;
                }
            }
        }
        return false;
    };
    if (!try_faces(b.shape, b.xf.q, 1.0f)) try_faces(a.shape, a.xf.q, -1.0f);
}

// A copy of a piece grown by `skin` meters, so that pieces that merely touch get a manifold.
struct Grown {
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2EdgeShape edge;
    const b2Shape* shape;
    Grown(const b2Shape* s, float skin) {
        switch (s->GetType()) {
        case b2Shape::e_circle: circle = *static_cast<const b2CircleShape*>(s); circle.m_radius += skin; shape = &circle; break;
        case b2Shape::e_edge: edge = *static_cast<const b2EdgeShape*>(s); edge.m_radius += skin; shape = &edge; break;
        default: polygon = *static_cast<const b2PolygonShape*>(s); polygon.m_radius += skin; shape = &polygon; break;
        }
    }
};

bool manifold_of(const PlacedPiece& first, const PlacedPiece& second, b2Manifold& m) {
    const b2Shape::Type t1 = first.shape->GetType(), t2 = second.shape->GetType();
    m.pointCount = 0;
    if (t1 == b2Shape::e_circle) {
        b2CollideCircles(&m, static_cast<const b2CircleShape*>(first.shape), first.xf,
                         static_cast<const b2CircleShape*>(second.shape), second.xf);
    } else if (t1 == b2Shape::e_polygon && t2 == b2Shape::e_circle) {
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(first.shape), first.xf,
                                  static_cast<const b2CircleShape*>(second.shape), second.xf);
    } else if (t1 == b2Shape::e_polygon) {
        b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(first.shape), first.xf,
                          static_cast<const b2PolygonShape*>(second.shape), second.xf);
    } else if (t2 == b2Shape::e_circle) {
        b2CollideEdgeAndCircle(&m, static_cast<const b2EdgeShape*>(first.shape), first.xf,
                               static_cast<const b2CircleShape*>(second.shape), second.xf);
    } else if (t2 == b2Shape::e_polygon) {
        b2CollideEdgeAndPolygon(&m, static_cast<const b2EdgeShape*>(first.shape), first.xf,
                                static_cast<const b2PolygonShape*>(second.shape), second.xf);
    }
    return m.pointCount > 0;
}

// Penetration of two overlapping or touching pieces from Box2D's contact manifolds, computed
// on copies grown by a thin skin (touching pieces have no manifold otherwise); `normal` leaves b.
bool penetration(const PlacedPiece& a, const PlacedPiece& b, Separation& out) {
    constexpr float SKIN = 2e-4f;  // meters, beyond the touching distance
    auto order = [](b2Shape::Type t) { return t == b2Shape::e_edge ? 0 : (t == b2Shape::e_polygon ? 1 : 2); };
    // Box2D collides edge before polygon before circle; swap the pair to that order.
    const bool swapped = order(a.shape->GetType()) > order(b.shape->GetType());
    const Grown ga(swapped ? b.shape : a.shape, SKIN), gb(swapped ? a.shape : b.shape, SKIN);
    const PlacedPiece first{ga.shape, swapped ? b.xf : a.xf}, second{gb.shape, swapped ? a.xf : b.xf};
    b2Manifold m;
    if (!manifold_of(first, second, m)) return false;
    b2WorldManifold wm;
    wm.Initialize(&m, first.xf, first.shape->m_radius, second.xf, second.shape->m_radius);
    double deepest = 1e30;
    int at = 0;
    for (int i = 0; i < m.pointCount; ++i) {
        if (wm.separations[i] < deepest) {
            deepest = wm.separations[i];
            at = i;
        }
    }
    // The manifold normal goes from `first` to `second`.
    out.normal = swapped ? wm.normal : -wm.normal;
    out.distance = std::min(deepest + 2.0 * SKIN, 0.0);
    out.point_b = wm.points[at];
    return true;
}

// Two axis-aligned boxes on unrotated bodies: answered exactly, without Box2D's iterations.
bool box_pair(const PlacedPiece& a, const PlacedPiece& b) {
    return a.piece && b.piece && a.piece->box && b.piece->box && a.xf.q.s == 0 && b.xf.q.s == 0 && a.xf.q.c > 0 &&
           b.xf.q.c > 0;
}

struct Span {
    double lo, hi;
};

Span span(double at, double lo_px, double hi_px) { return {at + lo_px / PIXELS_PER_METER, at + hi_px / PIXELS_PER_METER}; }

Bounds box_of(const PlacedPiece& p) {
    const Span x = span(p.xf.p.x, p.piece->lo.x, p.piece->hi.x), y = span(p.xf.p.y, p.piece->lo.y, p.piece->hi.y);
    return {{x.lo, y.lo}, {x.hi, y.hi}};
}

Separation box_separation(const PlacedPiece& a, const PlacedPiece& b) {
    const BoxGap g = box_gap(box_of(a), box_of(b));
    Separation s;
    s.distance = g.distance;
    s.normal.Set(float(g.normal.x), float(g.normal.y));
    s.point_b.Set(float(g.point_b.x), float(g.point_b.y));
    return s;
}

// The earliest t in [0, 1] at which t * d comes within `r` of the point c, or 2.
double circle_entry(Vector2 d, Vector2 c, double r) {
    const double dd = d.dot(d), dc = d.dot(c), disc = dc * dc - dd * (c.dot(c) - r * r);
    if (disc < 0 || dd == 0) return 2;
    const double t = (dc - std::sqrt(disc)) / dd;
    return t >= 0 && t <= 1 ? t : 2;
}

// The earliest t in [0, 1] at which t * d enters the box, or 2.
double box_entry(Vector2 d, const Bounds& box) {
    double enter = 0, leave = 1;
    for (int axis = 0; axis < 2; ++axis) {
        const double lo = axis ? box.lo.y : box.lo.x, hi = axis ? box.hi.y : box.hi.x, v = axis ? d.y : d.x;
        if (v == 0) {
            if (lo > 0 || hi < 0) return 2;
            continue;
        }
        const double t1 = lo / v, t2 = hi / v;
        enter = std::max(enter, std::min(t1, t2));
        leave = std::min(leave, std::max(t1, t2));
    }
    return enter <= leave ? enter : 2;
}

}  // namespace

BoxGap box_gap(const Bounds& a, const Bounds& b) {
    const double gx = std::max(b.lo.x - a.hi.x, a.lo.x - b.hi.x), gy = std::max(b.lo.y - a.hi.y, a.lo.y - b.hi.y);  // < 0: overlap
    const double sx = a.lo.x + a.hi.x >= b.lo.x + b.hi.x ? 1.0 : -1.0, sy = a.lo.y + a.hi.y >= b.lo.y + b.hi.y ? 1.0 : -1.0;
    const double face_x = sx > 0 ? b.hi.x : b.lo.x, face_y = sy > 0 ? b.hi.y : b.lo.y;
    BoxGap g;
    if (gx > 0 && gy > 0) {
        g.distance = std::hypot(gx, gy);
        g.normal = {sx * gx / g.distance, sy * gy / g.distance};
        g.point_b = {face_x, face_y};
    } else if (gx >= gy) {
        g.distance = gx;
        g.normal = {sx, 0};
        g.point_b = {face_x, (std::max(a.lo.y, b.lo.y) + std::min(a.hi.y, b.hi.y)) * 0.5};
    } else {
        g.distance = gy;
        g.normal = {0, sy};
        g.point_b = {(std::max(a.lo.x, b.lo.x) + std::min(a.hi.x, b.hi.x)) * 0.5, face_y};
    }
    return g;
}

double box_cast(const Bounds& a, Vector2 motion, const Bounds& b, double target, BoxGap& out) {
    const double length = motion.length();
    if (length < 1e-9 * PIXELS_PER_METER) return -1;
    const double closing_min = CLOSING_EPSILON * length;
    const BoxGap start = box_gap(a, b);
    if (-motion.dot(start.normal) <= closing_min) return -1;
    if (start.distance <= target + CAST_TOLERANCE * PIXELS_PER_METER) {
        out = start;
        return 0;
    }
    // The moves that bring a within `target` of b: the box of moves that make them overlap,
    // grown by `target` with rounded corners. The motion enters it where it enters a part first.
    const Bounds core{b.lo - a.hi, b.hi - a.lo};
    double t = std::min(box_entry(motion, {core.lo - Vector2(target, 0), core.hi + Vector2(target, 0)}),
                        box_entry(motion, {core.lo - Vector2(0, target), core.hi + Vector2(0, target)}));
    for (const Vector2 corner : {core.lo, core.hi, Vector2(core.lo.x, core.hi.y), Vector2(core.hi.x, core.lo.y)})
        t = std::min(t, circle_entry(motion, corner, target));
    if (t > 1) return -1;
    const Vector2 at = motion * t;
    out = box_gap({a.lo + at, a.hi + at}, b);
    return t;
}

Separation separation(const PlacedPiece& a, const PlacedPiece& b) {
    if (box_pair(a, b)) return box_separation(a, b);
    b2DistanceInput in;
    in.proxyA.Set(a.shape, 0);
    in.proxyB.Set(b.shape, 0);
    in.transformA = a.xf;
    in.transformB = b.xf;
    in.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput d;
    b2Distance(&d, &cache, &in);
    Separation s;
    if (d.distance > TOUCH_DISTANCE) {
        s.distance = d.distance;
        s.normal = (1.0f / d.distance) * (d.pointA - d.pointB);
        s.point_b = d.pointB;
        snap_to_face(s.normal, a, b);
        return s;
    }
    if (!penetration(a, b, s)) {
        // Edge against edge has no manifold in Box2D: part them along the line of their centres.
        b2Vec2 ca = b2Mul(a.xf, in.proxyA.m_vertices[0]), cb = b2Mul(b.xf, in.proxyB.m_vertices[0]);
        b2Vec2 n = ca - cb;
        if (n.Normalize() < 1e-9f) n.Set(0, -1);
        s.normal = n;
        s.distance = 0;
        s.point_b = d.pointB;
    }
    return s;
}

bool overlaps(const PlacedPiece& a, const PlacedPiece& b) {
    // As Box2D does: touching, to within float round-off of the transforms, is overlapping.
    if (box_pair(a, b)) return box_separation(a, b).distance < 10 * b2_epsilon;
    return b2TestOverlap(a.shape, 0, b.shape, 0, a.xf, b.xf);
}

double cast_fraction(const PlacedPiece& a, b2Vec2 motion, const PlacedPiece& b, double target, Separation& out) {
    const double length = motion.Length();
    if (length < 1e-9) return -1;
    PlacedPiece moved = a;
    double t = 0;
    Separation s = separation(a, b);
    for (int i = 0; i < MAX_CAST_ITERATIONS; ++i) {
        const double closing = -dot(motion, s.normal);
        if (s.distance <= target + CAST_TOLERANCE) {
            if (i == 0 && closing <= CLOSING_EPSILON * length) return -1;
            out = s;
            return t;
        }
        if (closing <= CLOSING_EPSILON * length) return -1;
        t += (s.distance - target) / closing;
        if (t > 1) return -1;
        moved.xf.p = a.xf.p + float(t) * motion;
        s = separation(moved, b);
    }
    out = s;
    return t;
}

namespace {

bool axis_aligned(const Transform2D& xf) { return xf.x == Vector2(1, 0) && xf.y == Vector2(0, 1); }

// World to the body's frame, exact for a body without rotation.
Vector2 to_local(const Transform2D& xf, Vector2 v) {
    const Vector2 d = v - xf.origin;
    return axis_aligned(xf) ? d : Vector2(d.dot(xf.x), d.dot(xf.y));
}

Vector2 direction_to_local(const Transform2D& xf, Vector2 v) {
    return axis_aligned(xf) ? v : Vector2(v.dot(xf.x), v.dot(xf.y));
}

Vector2 to_world_direction(const Transform2D& xf, Vector2 n) { return axis_aligned(xf) ? n : xf.x * n.x + xf.y * n.y; }

// One slab of a box: narrows [enter, leave] to where the segment is between lo and hi;
// `face` becomes the sign of the face crossed when this slab is the last one entered.
bool clip_slab(double p, double d, double lo, double hi, double& enter, double& leave, int& face) {
    if (d == 0) return p >= lo && p <= hi;
    const double t1 = (lo - p) / d, t2 = (hi - p) / d;
    const double in = d > 0 ? t1 : t2, out = d > 0 ? t2 : t1;
    if (in > enter) {
        enter = in;
        face = d > 0 ? -1 : 1;
    }
    leave = std::min(leave, out);
    return enter <= leave;
}

bool ray_box(Vector2 lo, Vector2 hi, Vector2 a, Vector2 d, double& fraction, Vector2& normal) {
    double enter = 0, leave = 1;
    int nx = 0, ny = 0;
    if (!clip_slab(a.x, d.x, lo.x, hi.x, enter, leave, nx)) return false;
    if (!clip_slab(a.y, d.y, lo.y, hi.y, enter, leave, ny)) return false;
    fraction = enter;
    normal = ny != 0 ? Vector2(0, ny) : Vector2(nx, 0);
    return true;
}

bool box_contains(Vector2 lo, Vector2 hi, Vector2 a) { return a.x >= lo.x && a.x <= hi.x && a.y >= lo.y && a.y <= hi.y; }

// Clips against each face of a convex polygon whose corners go round with positive area.
bool ray_polygon(const Piece& p, Vector2 a, Vector2 d, double& fraction, Vector2& normal) {
    double enter = 0, leave = 1;
    Vector2 n_in;
    for (int i = 0; i < p.count; ++i) {
        const Vector2 v = p.points[i], e = p.points[(i + 1) % p.count] - v;
        const Vector2 n(e.y, -e.x);  // outward
        const double num = n.dot(v - a), den = n.dot(d);
        if (den == 0) {
            if (num < 0) return false;
            continue;
        }
        const double t = num / den;
        if (den < 0) {
            if (t > enter) {
                enter = t;
                n_in = n;
            }
        } else {
            leave = std::min(leave, t);
        }
        if (enter > leave) return false;
    }
    fraction = enter;
    normal = n_in.normalized();
    return true;
}

bool ray_circle(const Piece& p, Vector2 a, Vector2 d, double& fraction, Vector2& normal) {
    const Vector2 f = a - p.centre;
    const double qa = d.dot(d), qb = 2 * f.dot(d), qc = f.dot(f) - p.radius * p.radius;
    const double disc = qb * qb - 4 * qa * qc;
    if (disc < 0 || qa == 0) return false;
    const double t = (-qb - std::sqrt(disc)) / (2 * qa);
    if (t < 0 || t > 1) return false;
    fraction = t;
    normal = (f + d * t).normalized();
    return true;
}

bool ray_edge(const Piece& p, Vector2 a, Vector2 d, double& fraction, Vector2& normal) {
    const Vector2 e = p.points[1] - p.points[0], w = p.points[0] - a;
    const double den = d.cross(e);
    if (den == 0) {
        // Along the edge's own line: met where the overlap begins.
        if (w.cross(d) != 0 || d.dot(d) == 0) return false;
        const double ta = w.dot(d) / d.dot(d), tb = (p.points[1] - a).dot(d) / d.dot(d);
        const double lo = std::min(ta, tb), hi = std::max(ta, tb);
        if (hi < 0 || lo > 1) return false;
        fraction = std::max(lo, 0.0);
        normal = fraction == 0 ? Vector2() : -d.normalized();
        return true;
    }
    const double t = w.cross(e) / den, u = w.cross(d) / den;
    if (t < 0 || t > 1 || u < 0 || u > 1) return false;
    fraction = t;
    normal = Vector2(e.y, -e.x).normalized();
    if (normal.dot(d) > 0) normal = -normal;
    return true;
}

bool contains_local(const Piece& p, Vector2 a) {
    switch (p.type) {
    case b2Shape::e_circle: return (a - p.centre).length_squared() <= p.radius * p.radius;
    case b2Shape::e_edge: return false;
    default:
        if (p.box) return box_contains(p.lo, p.hi, a);
        for (int i = 0; i < p.count; ++i) {
            const Vector2 v = p.points[i], e = p.points[(i + 1) % p.count] - v;
            if (Vector2(e.y, -e.x).dot(a - v) > 0) return false;
        }
        return p.count > 0;
    }
}

}  // namespace

bool ray_piece(const Piece& p, const Transform2D& xf, Vector2 from, Vector2 to, double& fraction, Vector2& normal) {
    const Vector2 a = to_local(xf, from), d = direction_to_local(xf, to - from);
    if (contains_local(p, a)) {
        fraction = 0;
        normal = {};
        return true;
    }
    bool hit;
    switch (p.type) {
    case b2Shape::e_circle: hit = ray_circle(p, a, d, fraction, normal); break;
    case b2Shape::e_edge: hit = ray_edge(p, a, d, fraction, normal); break;
    default: hit = p.box ? ray_box(p.lo, p.hi, a, d, fraction, normal) : ray_polygon(p, a, d, fraction, normal); break;
    }
    if (hit) normal = to_world_direction(xf, normal);
    return hit;
}

bool ray_unrotated_box(Vector2 lo, Vector2 hi, Vector2 origin, Vector2 from, Vector2 to, double& fraction, Vector2& normal) {
    const Vector2 a = from - origin;
    if (box_contains(lo, hi, a)) {
        fraction = 0;
        normal = {};
        return true;
    }
    return ray_box(lo, hi, a, to - from, fraction, normal);
}

bool piece_contains(const Piece& p, const Transform2D& xf, Vector2 point) { return contains_local(p, to_local(xf, point)); }

void Bounds::add(const Bounds& o) {
    lo = {std::min(lo.x, o.lo.x), std::min(lo.y, o.lo.y)};
    hi = {std::max(hi.x, o.hi.x), std::max(hi.y, o.hi.y)};
}

Bounds piece_bounds(const Piece& p, const Transform2D& xf) {
    if (p.type == b2Shape::e_circle) {
        const Vector2 c = xf.xform(p.centre), r(p.radius, p.radius);
        return {c - r, c + r};
    }
    if (p.box && axis_aligned(xf)) return {p.lo + xf.origin, p.hi + xf.origin};
    Bounds b{xf.xform(p.points[0]), xf.xform(p.points[0])};
    for (int i = 1; i < p.count; ++i) b.add({xf.xform(p.points[i]), xf.xform(p.points[i])});
    return b;
}

}  // namespace engine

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

}  // namespace

Separation separation(const PlacedPiece& a, const PlacedPiece& b) {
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

}  // namespace engine

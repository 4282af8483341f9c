#pragma once

// Internal to the physics module: the Box2D convex pieces a shape is made of.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <vector>

#include "engine/core/transform2d.h"
#include "engine/physics/shape_2d.h"

namespace engine {

/// Box2D is fed meters: one fixed scale for the whole engine.
constexpr double PIXELS_PER_METER = 100.0;

inline b2Vec2 to_b2(Vector2 px) { return b2Vec2(float(px.x / PIXELS_PER_METER), float(px.y / PIXELS_PER_METER)); }
inline Vector2 from_b2(b2Vec2 m) { return {m.x * PIXELS_PER_METER, m.y * PIXELS_PER_METER}; }

/// One convex piece in its body's frame, in meters; our own copies carry no skin radius.
/// The same piece is kept in pixels too, exactly as given, for the tests done in doubles.
struct Piece {
    b2Shape::Type type = b2Shape::e_polygon;
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2EdgeShape edge = [] {  // Box2D leaves an edge's ends unset; every piece copies its edge
        b2EdgeShape e;
        e.SetTwoSided(b2Vec2_zero, b2Vec2_zero);
        return e;
    }();
    Vector2 points[b2_maxPolygonVertices];  ///< pixels: polygon corners in order, or the edge's two ends
    int count = 0;
    Vector2 centre;                         ///< pixels: circle
    double radius = 0;
    bool box = false;                       ///< an axis-aligned rectangle from `lo` to `hi` (pixels)
    Vector2 lo, hi;

    const b2Shape* shape() const;
    b2AABB aabb(const b2Transform& xf) const;
};

/// Splits `shape` under the affine transform `local` (pixels, shape to body) into convex pieces.
/// A shape of no size gives no pieces, so it meets nothing.
std::vector<Piece> build_pieces(const Shape2D& shape, const Transform2D& local);

/// A rigid Box2D transform for a body transform given relative to `frame` (pixels), in meters.
b2Transform to_b2_transform(const Transform2D& xf, Vector2 frame = {});
/// The rotation of `xf` as Box2D holds it (without trigonometry when it is unrotated).
b2Rot to_b2_rotation(const Transform2D& xf);

}  // namespace engine

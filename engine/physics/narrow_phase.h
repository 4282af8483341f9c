#pragma once

// Internal to the physics module: distance, penetration and sweeps between two placed pieces.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/physics/collision_pieces.h"

namespace engine {

/// A convex Box2D shape at a transform (meters, relative to the query's frame). `piece`, when
/// known, lets two axis-aligned boxes skip Box2D's iterative distance.
struct PlacedPiece {
    const b2Shape* shape;
    b2Transform xf;
    const Piece* piece = nullptr;
};

/// How far apart two pieces are. `normal` points from b toward a (the way a leaves b);
/// a negative distance is a penetration depth.
struct Separation {
    double distance = 0;
    b2Vec2 normal{0, 0};
    b2Vec2 point_b{0, 0};  ///< the point of b nearest to a
};

Separation separation(const PlacedPiece& a, const PlacedPiece& b);
bool overlaps(const PlacedPiece& a, const PlacedPiece& b);

/// The fraction of `motion` (meters) a may travel before it comes within `target` of b,
/// or a negative value when it never does. A pair already closer than `target` blocks only a
/// motion that brings them closer still. `out` gets the separation at the stop.
double cast_fraction(const PlacedPiece& a, b2Vec2 motion, const PlacedPiece& b, double target, Separation& out);

/// The segment from `from` to `to` (world pixels, in doubles) against a piece of a body placed at
/// `xf` (position and rotation). Closed: touching an edge or a corner, or reaching the piece
/// exactly at `to`, is a hit. A start inside or on the piece hits at 0 with a zero normal.
bool ray_piece(const Piece& p, const Transform2D& xf, Vector2 from, Vector2 to, double& fraction, Vector2& normal);

/// ray_piece for a box piece from `lo` to `hi` on a body without rotation at `origin`, to the bit.
bool ray_unrotated_box(Vector2 lo, Vector2 hi, Vector2 origin, Vector2 from, Vector2 to, double& fraction, Vector2& normal);

/// Whether a world point lies inside or on a piece of a body placed at `xf`.
bool piece_contains(const Piece& p, const Transform2D& xf, Vector2 point);

/// An axis-aligned box in world pixels, edges included.
struct Bounds {
    Vector2 lo, hi;
    bool meets(const Bounds& o) const { return lo.x <= o.hi.x && o.lo.x <= hi.x && lo.y <= o.hi.y && o.lo.y <= hi.y; }
    void add(const Bounds& o);
};

/// How far apart two axis-aligned boxes are, in the units they are given in; `normal` leaves b
/// toward a, `point_b` is b's point nearest to a. A negative distance is a penetration depth.
struct BoxGap {
    double distance = 0;
    Vector2 normal, point_b;
};
BoxGap box_gap(const Bounds& a, const Bounds& b);

/// cast_fraction for two axis-aligned boxes, in pixels and exact: where along `motion` box a
/// first comes within `target` of b, or a negative value.
double box_cast(const Bounds& a, Vector2 motion, const Bounds& b, double target, BoxGap& out);

/// The world bounds of a piece of a body placed at `xf` (exact for a box on an unrotated body).
Bounds piece_bounds(const Piece& p, const Transform2D& xf);

}  // namespace engine

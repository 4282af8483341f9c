#pragma once

// Internal to the physics module: distance, penetration and sweeps between two placed pieces.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

namespace engine {

/// A convex Box2D shape at a transform (meters, relative to the query's frame).
struct PlacedPiece {
    const b2Shape* shape;
    b2Transform xf;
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

}  // namespace engine

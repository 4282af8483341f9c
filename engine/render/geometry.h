#pragma once

#include <vector>

#include "engine/core/vector2.h"

namespace engine {

using Polygon = std::vector<Vector2>;

/// Signed area by the shoelace formula (positive for clockwise points on screen, y down).
double polygon_signed_area(const Polygon& points);
/// Area, whatever the winding.
double polygon_area(const Polygon& points);
/// Mean of the points (the vertex centroid).
Vector2 polygon_vertex_centroid(const Polygon& points);
/// Triangles covering a simple polygon (convex or not), as index triples into `points`; empty
/// for fewer than three points.
std::vector<int> triangulate_polygon(const Polygon& points);
/// The overlap of two polygons: zero, one or several polygons (Clipper, even-odd fill).
std::vector<Polygon> intersect_polygons(const Polygon& a, const Polygon& b);
/// Whether `p` lies inside the polygon (even-odd rule).
bool is_point_in_polygon(Vector2 p, const Polygon& points);

}  // namespace engine

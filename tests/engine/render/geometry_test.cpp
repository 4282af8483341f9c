/*
 * Checks triangulation and intersection by area and piece count instead of exact corner lists, so
 * the routines stay free to choose their triangles and starting corners. Only the first test goes
 * through triangles_area.
 */
#include <gtest/gtest.h>

#include "engine/render/geometry.h"

namespace engine {
namespace {

// tris is a flat list of indices into points, three to a triangle. Testing i + 2 instead of size()
// - 2 keeps an empty list from wrapping round.
double triangles_area(const Polygon& points, const std::vector<int>& tris) {
    double area = 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3)
        area += polygon_area({points[tris[i]], points[tris[i + 1]], points[tris[i + 2]]});
    return area;
}

TEST(GeometryTest, TriangulationCoversConvexAndConcaveShapesExactly) {
    const Polygon shapes[] = {
        {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
        {{0, 0}, {100, 0}, {100, 100}, {50, 30}, {0, 100}},
        {{0, 0}, {0, 10}, {5, 4}, {10, 10}, {10, 0}},  // the other winding
        {{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 20}, {30, 20}, {30, 30}, {0, 30}},
    };
    for (const Polygon& p : shapes) {
        const auto tris = triangulate_polygon(p);
        // A shape of n corners splits into n - 2 triangles: five corners give 9 indices.
        EXPECT_EQ(tris.size(), (p.size() - 2) * 3);
        EXPECT_NEAR(triangles_area(p, tris), polygon_area(p), 1e-9);
    }
    EXPECT_TRUE(triangulate_polygon({{0, 0}, {1, 1}}).empty());
}

TEST(GeometryTest, IntersectionKeepsTheOverlapOnly) {
    const Polygon square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const auto half = intersect_polygons(square, {{5, -5}, {20, -5}, {20, 20}, {5, 20}});
    ASSERT_EQ(half.size(), 1u);
    EXPECT_NEAR(polygon_area(half[0]), 50, 1e-3);

    const Polygon u{{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
    // The bar begins at y 20, past the part joining the legs, and cuts 10 by 10 from each: two
    // pieces, 200 together.
    const auto legs = intersect_polygons(u, {{-5, 20}, {35, 20}, {35, 40}, {-5, 40}});
    ASSERT_EQ(legs.size(), 2u);
    EXPECT_NEAR(polygon_area(legs[0]) + polygon_area(legs[1]), 200, 1e-3);

    EXPECT_TRUE(intersect_polygons(square, {{20, 20}, {30, 20}, {30, 30}}).empty());
}

}  // namespace
}  // namespace engine

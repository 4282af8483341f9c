/*
 * Exposes an outline as the polygon property and describes it as a shape, keeping the points in
 * order.
 */
#include "engine/physics/collision_polygon_2d.h"

namespace engine {

REGISTER_CLASS(CollisionPolygon2D, "CollisionPolygon2D")

void CollisionPolygon2D::bind(Binder<CollisionPolygon2D>& b) {
    b.property("polygon", &CollisionPolygon2D::get_points, &CollisionPolygon2D::set_points, Array());
}

Shape2D CollisionPolygon2D::describe() const {
    // Rebuilt on each call, from the current points.
    std::vector<Vector2> pts;
    for (size_t i = 0; i < points.size(); ++i) pts.push_back(points[i].as_vector2());
    return Shape2D::polygon(std::move(pts), true);
}

}  // namespace engine

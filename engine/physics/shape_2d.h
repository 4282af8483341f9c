#pragma once

#include <string>
#include <vector>

#include "engine/core/transform2d.h"
#include "engine/core/vector2.h"

namespace engine {

/// The geometry of one collision shape in its own pixels, before its node's transform.
struct Shape2D {
    enum Kind { RECTANGLE, CIRCLE, CAPSULE, SEGMENT, CONVEX, CONCAVE };
    Kind kind = RECTANGLE;
    Vector2 size{20, 20};          ///< rectangle: full width and height, centred
    double radius = 10.0;          ///< circle and capsule
    double height = 30.0;          ///< capsule: total height along y, caps included
    Vector2 a{0, 0}, b{0, 20};     ///< segment end points
    std::vector<Vector2> points;   ///< convex or concave polygon, either winding

    static Shape2D rectangle(Vector2 size);
    static Shape2D circle(double radius);
    static Shape2D capsule(double radius, double height);
    static Shape2D segment(Vector2 a, Vector2 b);
    static Shape2D polygon(std::vector<Vector2> points, bool concave = false);

    /// "rectangle", "circle", "capsule", "segment", "convex", "concave" to a kind; false if unknown.
    static bool kind_from_name(const std::string& name, Kind& out);
    /// The world-space outline of the shape under `xf` (closed unless it is a segment).
    std::vector<Vector2> outline(const Transform2D& xf) const;
};

}  // namespace engine

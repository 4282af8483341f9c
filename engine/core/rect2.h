/*
 * Provides the rectangle arithmetic for points, overlaps and bounding boxes. A rectangle is stored
 * as position and size, and the right and bottom edges are derived as position + size. The tests
 * and combining methods expect a non-negative size; abs() turns a rectangle with a negative one
 * into that form.
 */
#pragma once

#include <algorithm>

#include "engine/core/vector2.h"

namespace engine {

/// An axis-aligned rectangle: top-left `position` and `size`.
struct Rect2 {
    Vector2 position, size;

    constexpr Rect2() = default;
    constexpr Rect2(Vector2 position, Vector2 size) : position(position), size(size) {}
    constexpr Rect2(double x, double y, double w, double h) : position(x, y), size(w, h) {}

    constexpr Vector2 end() const { return position + size; }
    constexpr Vector2 get_end() const { return end(); }
    constexpr Vector2 get_center() const { return position + size * 0.5; }
    constexpr double get_area() const { return size.x * size.y; }
    // Both sides must be positive. The sign of get_area is not enough, as size (-2, -3) also gives
    // 6.
    constexpr bool has_area() const { return size.x > 0 && size.y > 0; }
    /// Inside, with the right and bottom edges excluded.
    constexpr bool has_point(const Vector2& p) const {
        // A rectangle at (0, 0) of size (10, 10) holds (0, 0) but not (10, 5), so of two tiles
        // side by side just one holds a point on their shared edge.
        return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x && p.y < position.y + size.y;
    }
    /// Overlap of the interiors (touching edges do not count unless `include_borders`).
    constexpr bool intersects(const Rect2& o, bool include_borders = false) const {
        if (include_borders)
            return position.x <= o.position.x + o.size.x && o.position.x <= position.x + size.x &&
                   position.y <= o.position.y + o.size.y && o.position.y <= position.y + size.y;
        return position.x < o.position.x + o.size.x && o.position.x < position.x + size.x &&
               position.y < o.position.y + o.size.y && o.position.y < position.y + size.y;
    }
    constexpr bool encloses(const Rect2& o) const {
        return o.position.x >= position.x && o.position.y >= position.y &&
               o.position.x + o.size.x <= position.x + size.x && o.position.y + o.size.y <= position.y + size.y;
    }
    // Each edge moves by `by`, hence twice that on the size: (10, 10, 20, 20) grown by 5 is (5, 5,
    // 30, 30). A negative `by` shrinks, and past half the size it leaves a negative size.
    constexpr Rect2 grow(double by) const { return {position - Vector2(by, by), size + Vector2(by, by) * 2.0}; }
    Rect2 merge(const Rect2& o) const {
        // The result spans both rectangles and the gap between them. One without area still counts
        // by its position: a zero-size one at (0, 0) merged with (10, 10, 5, 5) gives (0, 0, 15,
        // 15).
        const Vector2 a(std::min(position.x, o.position.x), std::min(position.y, o.position.y));
        const Vector2 b(std::max(end().x, o.end().x), std::max(end().y, o.end().y));
        return {a, b - a};
    }
    /// Grown just enough to hold `p`.
    Rect2 expand(const Vector2& p) const {
        const Vector2 a(std::min(position.x, p.x), std::min(position.y, p.y));
        // A point beyond the right or bottom ends up exactly on that edge, where has_point still
        // says no.
        const Vector2 b(std::max(end().x, p.x), std::max(end().y, p.y));
        return {a, b - a};
    }
    /// The overlap, or an empty rectangle when there is none.
    Rect2 intersection(const Rect2& o) const {
        // Touching edges do not count as overlap, so they give the default rectangle and not a
        // strip of zero width.
        if (!intersects(o)) return {};
        const Vector2 a(std::max(position.x, o.position.x), std::max(position.y, o.position.y));
        const Vector2 b(std::min(end().x, o.end().x), std::min(end().y, o.end().y));
        return {a, b - a};
    }
    /// With a non-negative size.
    Rect2 abs() const {
        // With position (10, 10) and size (-4, 6), the end is (6, 16), so the result starts at (6,
        // 10) with size (4, 6).
        return {Vector2(std::min(position.x, end().x), std::min(position.y, end().y)), size.abs()};
    }
    constexpr bool operator==(const Rect2& o) const { return position == o.position && size == o.size; }
    constexpr bool operator!=(const Rect2& o) const { return !(*this == o); }
};

}  // namespace engine

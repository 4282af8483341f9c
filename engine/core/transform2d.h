/*
 * Maps points and rectangles between 2D coordinate spaces, and composes, inverts and takes apart
 * such mappings. The columns x and y say where the unit axes land, and origin where (0, 0) lands.
 * basis_xform applies the columns alone, for directions; xform adds the origin, for points. The
 * composition and both inverses are built on these two.
 */
#pragma once

#include <cmath>

#include "engine/core/rect2.h"
#include "engine/core/vector2.h"

namespace engine {

/// A 2D affine transform: columns x, y (basis) and origin; xform(p) = x*p.x + y*p.y + origin.
struct Transform2D {
    Vector2 x{1, 0}, y{0, 1}, origin{0, 0};

    constexpr Transform2D() = default;
    constexpr Transform2D(Vector2 x, Vector2 y, Vector2 origin) : x(x), y(y), origin(origin) {}
    Transform2D(double rotation, Vector2 position) : origin(position) {
        const double c = std::cos(rotation), s = std::sin(rotation);
        x = {c, s};
        y = {-s, c};
    }
    /// Scale, then skew, then rotation, then translation (the order a Node2D applies them).
    static Transform2D from_parts(Vector2 position, double rotation, Vector2 scale, double skew = 0.0) {
        Transform2D t;
        t.x = Vector2(std::cos(rotation), std::sin(rotation)) * scale.x;
        // The y axis turns by rotation + skew and the x axis by rotation alone, so skew is how far
        // the angle between them departs from a right angle.
        t.y = Vector2(-std::sin(rotation + skew), std::cos(rotation + skew)) * scale.y;
        t.origin = position;
        return t;
    }

    constexpr Vector2 basis_xform(const Vector2& v) const { return x * v.x + y * v.y; }
    constexpr Vector2 xform(const Vector2& v) const { return basis_xform(v) + origin; }
    /// Inverse of xform for transforms without scale or skew (cheaper than affine_inverse).
    constexpr Vector2 xform_inv(const Vector2& v) const {
        const Vector2 d = v - origin;
        // The dot products multiply by the transposed basis, which undoes it only while the
        // columns have length 1 and are perpendicular. With scale 2, the point (1, 0) maps to (2,
        // 0) and would come back as (4, 0).
        return {x.dot(d), y.dot(d)};
    }
    Rect2 xform(const Rect2& r) const {
        // Starts as a zero-size rectangle on the first corner and grows over the other three,
        // giving the axis-aligned bounds. A quarter turn of (0, 0, 10, 4) yields (-4, 0, 4, 10),
        // up to rounding.
        Rect2 out(xform(r.position), Vector2());
        out = out.expand(xform(r.position + Vector2(r.size.x, 0)));
        out = out.expand(xform(r.position + Vector2(0, r.size.y)));
        return out.expand(xform(r.end()));
    }
    // Negative when the transform mirrors, zero when it flattens the plane to a line or point.
    constexpr double determinant() const { return x.x * y.y - x.y * y.x; }
    constexpr Transform2D operator*(const Transform2D& o) const {
        // The right-hand transform applies first: (a * b).xform(p) equals a.xform(b.xform(p)). The
        // columns are directions and must not pick up this origin, while o.origin is a point and
        // must.
        return {basis_xform(o.x), basis_xform(o.y), xform(o.origin)};
    }
    constexpr Transform2D& operator*=(const Transform2D& o) { *this = *this * o; return *this; }
    /// Inverse of a rotation-and-translation transform.
    constexpr Transform2D inverse() const {
        // Swapping x.y and y.x transposes the basis. The origin is then set so that the old origin
        // maps back to (0, 0).
        Transform2D t({x.x, y.x}, {x.y, y.y}, {});
        t.origin = -t.basis_xform(origin);
        return t;
    }
    /// Inverse of any invertible transform; a degenerate one gives the identity.
    constexpr Transform2D affine_inverse() const {
        const double det = determinant();
        if (det == 0.0) return {};
        const double i = 1.0 / det;
        // With scale (2, 4) and origin (6, 8), det is 8 and i is 0.125; the new columns are (0.5,
        // 0) and (0, 0.25), and the origin becomes (-3, -2).
        Transform2D t({y.y * i, -x.y * i}, {-y.x * i, x.x * i}, {});
        t.origin = -t.basis_xform(origin);
        return t;
    }
    constexpr Vector2 get_origin() const { return origin; }
    double get_rotation() const { return std::atan2(x.y, x.x); }
    Vector2 get_scale() const {
        // A mirror is always reported on y: a transform built with scale (-1, 1) reads back as
        // scale (1, -1) with half a turn of rotation.
        const double sign = determinant() < 0 ? -1.0 : 1.0;
        return {x.length(), y.length() * sign};
    }
    double get_skew() const {
        const double det = determinant();
        // Takes the angle between the axes less a right angle, flipping a mirrored y back first so
        // that mirroring does not read as skew.
        return std::acos(x.normalized().dot((det < 0 ? -1.0 : 1.0) * y.normalized())) - M_PI * 0.5;
    }
    // Adds to the origin directly, so `by` is measured in the outer space and is neither rotated
    // nor scaled.
    Transform2D translated(Vector2 by) const { return {x, y, origin + by}; }
    constexpr bool operator==(const Transform2D& o) const { return x == o.x && y == o.y && origin == o.origin; }
    constexpr bool operator!=(const Transform2D& o) const { return !(*this == o); }
};

}  // namespace engine

/*
 * Provides the engine's 2D vector as a plain pair of doubles with arithmetic, measuring, turning
 * and moving. Methods return new vectors and leave the original alone; only the compound
 * assignments change it. Angles are in radians, and with y pointing down a positive turn looks
 * clockwise on screen.
 */
#pragma once

#include <cmath>

namespace engine {

/// A 2D vector in pixels (y grows downward) or any pair of reals.
struct Vector2 {
    double x = 0.0, y = 0.0;

    constexpr Vector2() = default;
    constexpr Vector2(double x, double y) : x(x), y(y) {}

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(const Vector2& o) const { return {x * o.x, y * o.y}; }
    constexpr Vector2 operator/(const Vector2& o) const { return {x / o.x, y / o.y}; }
    constexpr Vector2 operator*(double s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(double s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(const Vector2& o) { x *= o.x; y *= o.y; return *this; }
    constexpr Vector2& operator/=(const Vector2& o) { x /= o.x; y /= o.y; return *this; }
    constexpr Vector2& operator*=(double s) { x *= s; y *= s; return *this; }
    constexpr Vector2& operator/=(double s) { x /= s; y /= s; return *this; }
    // Exact comparison; computed values that may differ by rounding need is_equal_approx().
    constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vector2& o) const { return !(*this == o); }
    /// Lexicographic, so vectors can key ordered containers.
    constexpr bool operator<(const Vector2& o) const { return x == o.x ? y < o.y : x < o.x; }

    double length() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, which is enough for comparing distances.
    constexpr double length_squared() const { return x * x + y * y; }
    /// Unit vector in the same direction; the zero vector stays zero.
    Vector2 normalized() const {
        const double l = length();
        return l == 0.0 ? Vector2() : Vector2(x / l, y / l);
    }
    // Tests the squared length to save the root: (0.6, 0.8) gives 0.36 + 0.64 = 1.
    bool is_normalized() const { return std::abs(length_squared() - 1.0) < 1e-6; }
    constexpr double dot(const Vector2& o) const { return x * o.x + y * o.y; }
    constexpr double cross(const Vector2& o) const { return x * o.y - y * o.x; }
    /// Angle from the +x axis in radians (clockwise on screen, since y points down).
    double angle() const { return std::atan2(y, x); }
    // Signed angle from this vector to `o`. Neither needs unit length, as atan2 uses only the
    // ratio and signs: RIGHT to DOWN is atan2(1, 0), a quarter turn.
    double angle_to(const Vector2& o) const { return std::atan2(cross(o), dot(o)); }
    double angle_to_point(const Vector2& p) const { return (p - *this).angle(); }
    Vector2 rotated(double a) const {
        const double c = std::cos(a), s = std::sin(a);
        return {x * c - y * s, x * s + y * c};
    }
    double distance_to(const Vector2& o) const { return (o - *this).length(); }
    constexpr double distance_squared_to(const Vector2& o) const { return (o - *this).length_squared(); }
    // `t` is not clamped, so values outside 0 to 1 run past the ends.
    constexpr Vector2 lerp(const Vector2& to, double t) const { return {x + (to.x - x) * t, y + (to.y - y) * t}; }
    Vector2 direction_to(const Vector2& o) const { return (o - *this).normalized(); }
    Vector2 abs() const { return {std::abs(x), std::abs(y)}; }
    constexpr Vector2 sign() const { return {x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0), y > 0 ? 1.0 : (y < 0 ? -1.0 : 0.0)}; }
    Vector2 floor() const { return {std::floor(x), std::floor(y)}; }
    Vector2 round() const { return {std::round(x), std::round(y)}; }
    // A quarter turn counterclockwise on screen: RIGHT (1, 0) becomes UP (0, -1).
    constexpr Vector2 orthogonal() const { return {y, -x}; }
    /// Shortened to at most `max_len`.
    Vector2 limit_length(double max_len = 1.0) const {
        const double l = length();
        // (3, 4) has length 5, so a limit of 1 scales it to (0.6, 0.8). The l > 0 test prevents
        // dividing by zero when the limit is negative.
        return l > max_len && l > 0 ? *this * (max_len / l) : *this;
    }
    /// Moved toward `to` by at most `delta`.
    Vector2 move_toward(const Vector2& to, double delta) const {
        const Vector2 d = to - *this;
        const double l = d.length();
        // Lands exactly on `to` once within reach, so repeated steps don't overshoot. The 1e-12
        // test avoids dividing by a vanishing distance.
        return l <= delta || l < 1e-12 ? to : *this + d / l * delta;
    }
    // Removes the part along `n`, which must have unit length here and in the next two: (3, 4) on
    // a floor with normal (0, -1) becomes (3, 0).
    Vector2 slide(const Vector2& n) const { return *this - n * dot(n); }
    // Flips the part along `n`: (3, 4) against normal (0, -1) gives (3, -4).
    Vector2 bounce(const Vector2& n) const { return -reflect(n); }
    // Keeps the part along `n` and flips the rest, the opposite of bounce().
    Vector2 reflect(const Vector2& n) const { return n * 2.0 * dot(n) - *this; }
    // Dividing by the squared length means `b` need not be a unit vector, but it must not be zero.
    Vector2 project(const Vector2& b) const { return b * (dot(b) / b.length_squared()); }
    bool is_equal_approx(const Vector2& o, double eps = 1e-6) const {
        return std::abs(x - o.x) <= eps && std::abs(y - o.y) <= eps;
    }
    static Vector2 from_angle(double a) { return {std::cos(a), std::sin(a)}; }

    // Functions, since a constexpr static member can't have the type of the class still being
    // defined.
    static constexpr Vector2 ZERO() { return {0, 0}; }
    static constexpr Vector2 ONE() { return {1, 1}; }
    static constexpr Vector2 LEFT() { return {-1, 0}; }
    static constexpr Vector2 RIGHT() { return {1, 0}; }
    static constexpr Vector2 UP() { return {0, -1}; }
    static constexpr Vector2 DOWN() { return {0, 1}; }
};

constexpr Vector2 operator*(double s, const Vector2& v) { return v * s; }

}  // namespace engine

#pragma once

// The engine's math types and the small numeric helpers the game uses everywhere.
#include <algorithm>
#include <cmath>

#include "engine/core/color.h"
#include "engine/core/rect2.h"
#include "engine/core/transform2d.h"
#include "engine/core/vector2.h"

namespace engine {

constexpr double PI = 3.14159265358979323846;
constexpr double TAU = 2.0 * PI;

constexpr double lerp(double a, double b, double t) { return a + (b - a) * t; }
constexpr double clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr double deg_to_rad(double d) { return d * PI / 180.0; }
constexpr double rad_to_deg(double r) { return r * 180.0 / PI; }
/// Moves `from` toward `to` by at most `delta`.
constexpr double move_toward(double from, double to, double delta) {
    return to - from > delta ? from + delta : (from - to > delta ? from - delta : to);
}
/// Where `v` lies between `a` and `b` (0 at a, 1 at b).
constexpr double inverse_lerp(double a, double b, double v) { return a == b ? 0.0 : (v - a) / (b - a); }
/// Wraps `v` into [lo, hi).
inline double wrapf(double v, double lo, double hi) {
    const double range = hi - lo;
    return range == 0.0 ? lo : v - range * std::floor((v - lo) / range);
}
/// The shortest signed difference of two angles.
inline double angle_difference(double from, double to) {
    const double d = std::fmod(to - from, TAU);
    return std::fmod(2.0 * d, TAU) - d;
}
inline double lerp_angle(double from, double to, double t) { return from + angle_difference(from, to) * t; }
constexpr double sign(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }
inline bool is_equal_approx(double a, double b, double eps = 1e-6) { return std::abs(a - b) <= eps; }

}  // namespace engine

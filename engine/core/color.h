/*
 * A plain value type of four doubles, with arithmetic that works component by component and
 * returns new colours. Nothing here clamps, so results may leave [0, 1] until to_html cuts them to
 * bytes. A default colour is opaque white.
 */
#pragma once

#include <string>

namespace engine {

/// A colour with components in [0, 1] (modulate may go past 1 to brighten).
struct Color {
    double r = 1.0, g = 1.0, b = 1.0, a = 1.0;

    constexpr Color() = default;
    constexpr Color(double r, double g, double b, double a = 1.0) : r(r), g(g), b(b), a(a) {}

    /// From 0xRRGGBBAA.
    static constexpr Color hex(unsigned int rgba) {
        // Red is the top byte: 0xff8000ff gives r 1, g 128/255, b 0, a 1.
        return {((rgba >> 24) & 0xff) / 255.0, ((rgba >> 16) & 0xff) / 255.0, ((rgba >> 8) & 0xff) / 255.0,
                (rgba & 0xff) / 255.0};
    }
    /// From "#rrggbb", "#rrggbbaa", "rrggbb", "#rgb"; anything else gives `fallback`.
    static Color html(const std::string& text, Color fallback);
    // Unreadable text gives opaque white, the default Color.
    static Color html(const std::string& text);
    static bool html_is_valid(const std::string& text);
    /// "rrggbbaa" (or "rrggbb" without alpha).
    std::string to_html(bool with_alpha = true) const;

    // t is not limited: going from 0.2 to 0.6 with t 1.5 gives 0.8.
    constexpr Color lerp(const Color& to, double t) const {
        return {r + (to.r - r) * t, g + (to.g - g) * t, b + (to.b - b) * t, a + (to.a - a) * t};
    }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha too; follow with with_alpha to keep the opacity.
    constexpr Color operator*(double s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color& operator*=(const Color& o) { *this = *this * o; return *this; }
    // Exact comparison, so values that differ only by rounding are unequal.
    constexpr bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color& o) const { return !(*this == o); }
    constexpr Color with_alpha(double alpha) const { return {r, g, b, alpha}; }
    constexpr Color inverted() const { return {1 - r, 1 - g, 1 - b, a}; }
};

}  // namespace engine

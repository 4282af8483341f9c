/*
 * Converts between hex colour text and Color. html and html_is_valid share one parser, so text
 * judged valid is exactly the text that html converts without its fallback. to_html goes the other
 * way, rounding and clamping each component to a byte.
 */
#include "engine/core/color.h"

#include <cctype>
#include <cstdio>

namespace engine {

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Parses the digits after an optional '#'; false when the text is not a colour.
bool parse_html(const std::string& text, Color& out) {
    std::string s = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    // Short forms double each digit: "f80" becomes "ff8800", and a fourth digit is alpha.
    if (s.size() == 3 || s.size() == 4) {
        std::string wide;
        for (char c : s) wide += std::string(2, c);
        s = wide;
    }
    if (s.size() != 6 && s.size() != 8) return false;
    // Alpha stays 1 when only six digits are given.
    double parts[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        const int hi = hex_digit(s[2 * i]), lo = hex_digit(s[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        parts[i] = (hi * 16 + lo) / 255.0;
    }
    // Written only on success, so a failed parse leaves out untouched.
    out = Color(parts[0], parts[1], parts[2], parts[3]);
    return true;
}

int to_byte(double v) {
    // Adding 0.5 rounds to nearest: 0.5 gives 128, while 1.2 gives 306, clamped to 255.
    const int b = static_cast<int>(v * 255.0 + 0.5);
    return b < 0 ? 0 : (b > 255 ? 255 : b);
}

}  // namespace

Color Color::html(const std::string& text, Color fallback) {
    Color c;
    return parse_html(text, c) ? c : fallback;
}

Color Color::html(const std::string& text) { return html(text, Color()); }

bool Color::html_is_valid(const std::string& text) {
    Color c;
    return parse_html(text, c);
}

std::string Color::to_html(bool with_alpha) const {
    char buf[16];
    if (with_alpha)
        std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", to_byte(r), to_byte(g), to_byte(b), to_byte(a));
    else
        std::snprintf(buf, sizeof buf, "%02x%02x%02x", to_byte(r), to_byte(g), to_byte(b));
    return buf;
}

}  // namespace engine

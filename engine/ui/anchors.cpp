/*
 * Turns anchors (fractions of the parent's size) and offsets (distances from those anchor points)
 * into rectangles and back. One table ties each layout preset to its name and four anchors; the
 * lookups by value and by name both scan it, and a preset's offsets are worked out one axis at a
 * time from its anchors. rect_from_anchors and offsets_for_rect undo each other for the same
 * parent size and anchors, while growing to a minimum size is a separate step on the finished
 * rectangle. No state is kept between calls.
 */
#include "engine/ui/anchors.h"

#include <cctype>
#include <cmath>
#include <utility>

namespace engine {

namespace {

struct PresetEntry {
    const char* name;
    LayoutPreset preset;
    SideValues anchors;
};

// Row order matters: preset_from_name takes a row's position as the preset's number, so the rows
// must follow the LayoutPreset enumerators. Names must be stored as squeeze() leaves them, or they
// would never match.
constexpr PresetEntry PRESETS[] = {
    {"topleft", LayoutPreset::TOP_LEFT, {0, 0, 0, 0}},
    {"topright", LayoutPreset::TOP_RIGHT, {1, 0, 1, 0}},
    {"bottomleft", LayoutPreset::BOTTOM_LEFT, {0, 1, 0, 1}},
    {"bottomright", LayoutPreset::BOTTOM_RIGHT, {1, 1, 1, 1}},
    {"centerleft", LayoutPreset::CENTER_LEFT, {0, 0.5, 0, 0.5}},
    {"centertop", LayoutPreset::CENTER_TOP, {0.5, 0, 0.5, 0}},
    {"centerright", LayoutPreset::CENTER_RIGHT, {1, 0.5, 1, 0.5}},
    {"centerbottom", LayoutPreset::CENTER_BOTTOM, {0.5, 1, 0.5, 1}},
    {"center", LayoutPreset::CENTER, {0.5, 0.5, 0.5, 0.5}},
    {"leftwide", LayoutPreset::LEFT_WIDE, {0, 0, 0, 1}},
    {"topwide", LayoutPreset::TOP_WIDE, {0, 0, 1, 0}},
    {"rightwide", LayoutPreset::RIGHT_WIDE, {1, 0, 1, 1}},
    {"bottomwide", LayoutPreset::BOTTOM_WIDE, {0, 1, 1, 1}},
    {"vcenterwide", LayoutPreset::VCENTER_WIDE, {0, 0.5, 1, 0.5}},
    {"hcenterwide", LayoutPreset::HCENTER_WIDE, {0.5, 0, 0.5, 1}},
    {"fullrect", LayoutPreset::FULL_RECT, {0, 0, 1, 1}},
};

// "Full Rect", "full_rect" and "FULL-RECT" all read as "fullrect".
std::string squeeze(const std::string& name) {
    std::string out;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Begin and end offsets along one axis for a box of `size` on anchors a0..a1.
std::pair<double, double> axis_offsets(double a0, double a1, double size, double margin) {
    // Anchors that lie apart stretch the box with its parent, so `size` plays no part: margin 10
    // gives {10, -10}.
    if (a0 != a1) return {margin, -margin};
    if (a0 == 0.0) return {margin, margin + size};
    // Both anchors on the far edge: size 30 with margin 10 gives {-40, -10}.
    if (a0 == 1.0) return {-margin - size, -margin};
    // Other shared anchors centre the box and ignore the margin. floor keeps `begin` whole: size
    // 25 gives {-13, 12}.
    const double begin = std::floor(-size * 0.5);
    return {begin, begin + size};
}

// Grown span [begin, end) of at least `min` along one axis.
std::pair<double, double> grow_axis(double begin, double end, double min, GrowDirection dir) {
    // Also repairs a span that ends before it begins: 10 to 4 with min 20 misses 26, and growing
    // at the end gives {10, 30}.
    const double missing = min - (end - begin);
    if (missing <= 0) return {begin, end};
    switch (dir) {
    case GrowDirection::BEGIN: return {begin - missing, end};
    case GrowDirection::BOTH: return {begin - missing * 0.5, end + missing * 0.5};
    case GrowDirection::END: break;
    }
    return {begin, end + missing};
}

}  // namespace

SideValues preset_anchors(LayoutPreset preset) {
    for (const PresetEntry& e : PRESETS)
        if (e.preset == preset) return e.anchors;
    return {0, 0, 0, 0};
}

bool preset_from_name(const std::string& name, LayoutPreset& out) {
    const std::string key = squeeze(name);
    int index = 0;
    for (const PresetEntry& e : PRESETS) {
        // "15" finds the last row, FULL_RECT. squeeze() drops a minus sign, so callers must turn
        // negative numbers away first.
        if (key == e.name || key == std::to_string(index)) {
            out = e.preset;
            return true;
        }
        ++index;
    }
    // `out` is left untouched here.
    return false;
}

SideValues preset_offsets(LayoutPreset preset, Vector2 size, double margin) {
    const SideValues a = preset_anchors(preset);
    const auto [left, right] = axis_offsets(a[SIDE_LEFT], a[SIDE_RIGHT], size.x, margin);
    const auto [top, bottom] = axis_offsets(a[SIDE_TOP], a[SIDE_BOTTOM], size.y, margin);
    return {left, top, right, bottom};
}

Rect2 rect_from_anchors(Vector2 parent_size, const SideValues& anchors, const SideValues& offsets) {
    const Vector2 begin(anchors[SIDE_LEFT] * parent_size.x + offsets[SIDE_LEFT],
                        anchors[SIDE_TOP] * parent_size.y + offsets[SIDE_TOP]);
    const Vector2 end(anchors[SIDE_RIGHT] * parent_size.x + offsets[SIDE_RIGHT],
                      anchors[SIDE_BOTTOM] * parent_size.y + offsets[SIDE_BOTTOM]);
    // Parent width 200, anchors 0 and 1, offsets 10 and -10: begin 10, end 190, width 180.
    return {begin, end - begin};
}

SideValues offsets_for_rect(Vector2 parent_size, const SideValues& anchors, const Rect2& rect) {
    return {rect.position.x - anchors[SIDE_LEFT] * parent_size.x,
            rect.position.y - anchors[SIDE_TOP] * parent_size.y,
            rect.end().x - anchors[SIDE_RIGHT] * parent_size.x,
            rect.end().y - anchors[SIDE_BOTTOM] * parent_size.y};
}

Rect2 grow_to_minimum(const Rect2& rect, Vector2 min_size, GrowDirection horizontal, GrowDirection vertical) {
    const auto [x0, x1] = grow_axis(rect.position.x, rect.end().x, min_size.x, horizontal);
    const auto [y0, y1] = grow_axis(rect.position.y, rect.end().y, min_size.y, vertical);
    return {Vector2(x0, y0), Vector2(x1 - x0, y1 - y0)};
}

}  // namespace engine

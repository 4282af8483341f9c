#pragma once

#include <array>
#include <string>

#include "engine/core/rect2.h"

namespace engine {

/// Sides of a control, the index into its anchors and offsets.
enum Side { SIDE_LEFT = 0, SIDE_TOP = 1, SIDE_RIGHT = 2, SIDE_BOTTOM = 3 };

/// Where a control's four anchors sit on its parent (numbers as scene files write them).
enum class LayoutPreset {
    TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT,
    CENTER_LEFT, CENTER_TOP, CENTER_RIGHT, CENTER_BOTTOM, CENTER,
    LEFT_WIDE, TOP_WIDE, RIGHT_WIDE, BOTTOM_WIDE, VCENTER_WIDE, HCENTER_WIDE, FULL_RECT,
};

/// Which way a control grows when its offsets ask for less than its minimum size.
enum class GrowDirection { BEGIN, END, BOTH };

using SideValues = std::array<double, 4>;  // indexed by Side

/// The four anchors (0..1 of the parent, left/top/right/bottom) of a preset.
SideValues preset_anchors(LayoutPreset preset);
/// Preset of a scene-file name ("full_rect", "center", "top_left", ...; case and spaces or
/// dashes are ignored) or of its number; false when the name is unknown.
bool preset_from_name(const std::string& name, LayoutPreset& out);
/// Offsets that place a box of `size` on the preset's anchors, `margin` away from the parent's edges.
SideValues preset_offsets(LayoutPreset preset, Vector2 size, double margin = 0.0);

/// Rectangle (in the parent's space) that anchors and offsets give inside a parent of `parent_size`.
Rect2 rect_from_anchors(Vector2 parent_size, const SideValues& anchors, const SideValues& offsets);
/// Offsets that make `rect` with the given anchors inside a parent of `parent_size`.
SideValues offsets_for_rect(Vector2 parent_size, const SideValues& anchors, const Rect2& rect);
/// `rect` grown to at least `min_size`, in the grow direction of each axis.
Rect2 grow_to_minimum(const Rect2& rect, Vector2 min_size, GrowDirection horizontal, GrowDirection vertical);

}  // namespace engine

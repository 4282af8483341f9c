#pragma once

#include <vector>

namespace engine {

/// How a control sits in the space its container gives it (bits, as scene files write them).
enum SizeFlags {
    SIZE_SHRINK_BEGIN = 0,
    SIZE_FILL = 1,
    SIZE_EXPAND = 2,
    SIZE_EXPAND_FILL = SIZE_FILL | SIZE_EXPAND,
    SIZE_SHRINK_CENTER = 4,
    SIZE_SHRINK_END = 8,
};

/// Where a box container puts its children when none of them expands.
enum class BoxAlignment { BEGIN, CENTER, END };

/// One child (or one grid column/row) along the axis a container lays out.
struct LayoutSlot {
    double min = 0.0;        // minimum length
    bool expand = false;     // takes a share of the space left over
    double ratio = 1.0;      // the size of that share relative to the other expanding slots
};

/// A stretch of an axis: start and length.
struct Span {
    double begin = 0.0, length = 0.0;
};

/// Lays `slots` one after the other over `available` pixels with `separation` between them.
/// Expanding slots share the space by ratio (one that would get less than its minimum keeps its
/// minimum and leaves the rest to the others); with none expanding, `align` places the row.
/// Edges are rounded to whole pixels.
std::vector<Span> distribute(const std::vector<LayoutSlot>& slots, double available, double separation,
                             BoxAlignment align = BoxAlignment::BEGIN);

/// Where a child of length `min` goes in `slot` by its size flags: the whole slot when it fills,
/// else its minimum at the begin, centre or end.
Span place_in_span(Span slot, double min, int flags);

}  // namespace engine

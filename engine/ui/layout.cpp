/*
 * Divides one axis among slots and places a child inside its slot. distribute first gets raw
 * lengths from slot_lengths, then walks along the axis turning them into whole-pixel spans;
 * place_in_span works on one such span afterwards. The functions keep no state, so a container can
 * run them once per axis.
 */
#include "engine/ui/layout.h"

#include <cmath>
#include <numeric>

namespace engine {

namespace {

// Lengths the slots get: expanders share what the others leave, each at least its minimum.
std::vector<double> slot_lengths(const std::vector<LayoutSlot>& slots, double available, double separation) {
    std::vector<double> lengths(slots.size());
    std::vector<bool> stretching(slots.size());
    // The empty test matters because size() is unsigned, and 0 - 1 would wrap to a huge number.
    double space = available - separation * (slots.empty() ? 0 : slots.size() - 1);
    for (size_t i = 0; i < slots.size(); ++i) {
        lengths[i] = slots[i].min;
        stretching[i] = slots[i].expand;
        if (!slots[i].expand) space -= slots[i].min;
    }
    // Fixing one expander at its minimum changes every other share, so start over each time.
    for (bool refit = true; refit;) {
        refit = false;
        double ratios = 0.0;
        for (size_t i = 0; i < slots.size(); ++i)
            if (stretching[i]) ratios += slots[i].ratio;
        // Ends the loop when no expander is left, and avoids dividing by a zero ratio sum.
        if (ratios <= 0.0) break;
        for (size_t i = 0; i < slots.size() && !refit; ++i) {
            if (!stretching[i]) continue;
            const double share = space * slots[i].ratio / ratios;
            // With 100 px and two equal expanders of minimum 70 and 0, the first share of 50 is
            // too small; that slot keeps 70 and the next pass gives the other 30.
            if (share < slots[i].min) {
                stretching[i] = false;
                space -= slots[i].min;
                refit = true;
            } else {
                lengths[i] = share;
            }
        }
    }
    return lengths;
}

}  // namespace

std::vector<Span> distribute(const std::vector<LayoutSlot>& slots, double available, double separation,
                             BoxAlignment align) {
    const std::vector<double> lengths = slot_lengths(slots, available, separation);
    const double used = std::accumulate(lengths.begin(), lengths.end(), 0.0) +
                        separation * (slots.empty() ? 0 : slots.size() - 1);
    // Slots that overflow leave nothing over, so the row then starts at 0 whatever the alignment.
    const double left_over = std::max(0.0, available - used);
    double at = align == BoxAlignment::CENTER ? left_over * 0.5 : align == BoxAlignment::END ? left_over : 0.0;
    std::vector<Span> spans;
    for (double length : lengths) {
        // Both edges are rounded from the unrounded position, so errors do not add up: three slots
        // of 33.33 without separation become 33, 34 and 33 px and still meet.
        const double begin = std::round(at), end = std::round(at + length);
        spans.push_back({begin, end - begin});
        at += length + separation;
    }
    return spans;
}

Span place_in_span(Span slot, double min, int flags) {
    // Fill wins over the shrink bits, and SIZE_EXPAND alone ends up at the begin.
    if (flags & SIZE_FILL) return slot;
    const double length = std::min(min, slot.length);
    if (flags & SIZE_SHRINK_CENTER) return {slot.begin + std::floor((slot.length - length) * 0.5), length};
    if (flags & SIZE_SHRINK_END) return {slot.begin + slot.length - length, length};
    return {slot.begin, length};
}

}  // namespace engine

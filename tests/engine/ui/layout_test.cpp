// Anchor, container-distribution and window-stretch arithmetic, without a tree.
#include <gtest/gtest.h>

#include "engine/ui/anchors.h"
#include "engine/ui/layout.h"

using namespace engine;

namespace {

// Checks the pure functions behind the layout: anchors and offsets turned into rectangles, slots
// spread along a line, and a child placed in its slot. Nothing here needs a tree, so inputs are
// plain numbers and a failure points at the arithmetic itself. Most tests run a table of cases and
// name the failing one through a trace or message. Comparisons are exact up to floating-point
// rounding, so whole-pixel results must really be whole.
void expect_rect(const Rect2& got, const Rect2& want) {
    EXPECT_DOUBLE_EQ(got.position.x, want.position.x);
    EXPECT_DOUBLE_EQ(got.position.y, want.position.y);
    EXPECT_DOUBLE_EQ(got.size.x, want.size.x);
    EXPECT_DOUBLE_EQ(got.size.y, want.size.y);
}

}  // namespace

TEST(Anchors, PresetsPlaceABoxOnTheParent) {
    const Vector2 parent(400, 200), box(100, 50);
    // The names also cover the spellings accepted: capitals, spaces, dashes or underscores, and
    // the preset's number as text. 15 is the full rectangle and 16 is refused.
    struct Case { const char* name; Rect2 want; } cases[] = {
        {"top_left", {0, 0, 100, 50}},
        {"Bottom Right", {300, 150, 100, 50}},
        {"center", {150, 75, 100, 50}},
        {"center_bottom", {150, 150, 100, 50}},
        {"full_rect", {0, 0, 400, 200}},
        {"top-wide", {0, 0, 400, 50}},
        {"hcenter_wide", {150, 0, 100, 200}},
        {"15", {0, 0, 400, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutPreset preset;
        // The preset is not initialised, so the test must stop here when a name is unknown, before
        // the value is read.
        ASSERT_TRUE(preset_from_name(c.name, preset));
        // For the bottom right, the anchors land on (400, 200) and the offsets reach back by the
        // box, giving (300, 150).
        expect_rect(rect_from_anchors(parent, preset_anchors(preset), preset_offsets(preset, box)), c.want);
    }
    LayoutPreset unused;
    EXPECT_FALSE(preset_from_name("middle", unused));
    EXPECT_FALSE(preset_from_name("16", unused));
}

TEST(Anchors, AnchoredRectFollowsParentAndRoundTripsThroughOffsets) {
    const SideValues anchors = preset_anchors(LayoutPreset::FULL_RECT);
    // The margin of 10 is taken from both sides, so a 200 px parent leaves 180 and a 300 px one
    // 280.
    const SideValues offsets = preset_offsets(LayoutPreset::FULL_RECT, {}, 10);
    expect_rect(rect_from_anchors({200, 100}, anchors, offsets), {10, 10, 180, 80});
    expect_rect(rect_from_anchors({300, 50}, anchors, offsets), {10, 10, 280, 30});

    const SideValues centre = preset_anchors(LayoutPreset::CENTER);
    const Rect2 rect(30, 40, 25, 15);
    // The centre of the parent is (60, 45), so the left and top offsets are 30 - 60 = -30 and 40 -
    // 45 = -5; adding the anchors back must restore the same rectangle.
    expect_rect(rect_from_anchors({120, 90}, centre, offsets_for_rect({120, 90}, centre, rect)), rect);
}

TEST(Anchors, TooSmallRectGrowsInItsGrowDirection) {
    const Rect2 rect(100, 100, 10, 10);
    // The missing 20 px of width are added at the right, and the height of 10 already exceeds the
    // minimum of 5.
    expect_rect(grow_to_minimum(rect, {30, 5}, GrowDirection::END, GrowDirection::END), {100, 100, 30, 10});
    // Growing towards the beginning moves the left edge from 100 to 80; growing both ways splits
    // the 10 px of missing height, so the top moves up by 5.
    expect_rect(grow_to_minimum(rect, {30, 20}, GrowDirection::BEGIN, GrowDirection::BOTH), {80, 95, 30, 20});
}

TEST(Distribute, ExpandingSlotsShareWhatIsLeft) {
    // A slot is its minimum, whether it expands, and its ratio. In the case of the large expander,
    // an equal share of 200 is about 67, less than its 150, so it keeps 150 and the other two
    // split the remaining 50. In the thirds case the edges 33.3 and 66.7 become 33 and 67, so the
    // lengths are 33, 34, 33 and still add up to 100.
    struct Case {
        const char* what;
        std::vector<LayoutSlot> slots;
        double available, separation;
        BoxAlignment align;
        std::vector<Span> want;
    } cases[] = {
        {"fixed slots with separation", {{20}, {30}}, 100, 5, BoxAlignment::BEGIN, {{0, 20}, {25, 30}}},
        {"centred when nothing expands", {{20}, {30}}, 100, 0, BoxAlignment::CENTER, {{25, 20}, {45, 30}}},
        {"at the end", {{20}, {30}}, 100, 0, BoxAlignment::END, {{50, 20}, {70, 30}}},
        {"equal expanders ignore unequal minimums", {{10, true}, {50, true}}, 200, 0, BoxAlignment::BEGIN,
         {{0, 100}, {100, 100}}},
        {"an expander above its share keeps its minimum", {{150, true}, {10, true}, {10, true}}, 200, 0,
         BoxAlignment::BEGIN, {{0, 150}, {150, 25}, {175, 25}}},
        {"ratios", {{0, true, 1}, {0, true, 3}, {20}}, 120, 0, BoxAlignment::END, {{0, 25}, {25, 75}, {100, 20}}},
        {"thirds are rounded to whole pixels", {{0, true}, {0, true}, {0, true}}, 100, 0, BoxAlignment::BEGIN,
         {{0, 33}, {33, 34}, {67, 33}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Span> got = distribute(c.slots, c.available, c.separation, c.align);
        // Stops on a wrong count, since the loop below indexes both lists.
        ASSERT_EQ(got.size(), c.want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_DOUBLE_EQ(got[i].begin, c.want[i].begin) << "slot " << i;
            EXPECT_DOUBLE_EQ(got[i].length, c.want[i].length) << "slot " << i;
        }
    }
}

TEST(Distribute, SizeFlagsPlaceAChildInItsSlot) {
    const Span slot{10, 100};
    struct Case { int flags; Span want; } cases[] = {
        {SIZE_FILL, {10, 100}},
        {SIZE_SHRINK_BEGIN, {10, 20}},
        {SIZE_SHRINK_CENTER, {50, 20}},
        {SIZE_SHRINK_END, {90, 20}},
    };
    for (const Case& c : cases) {
        // A child of 20 in the slot from 10 to 110 has 80 px spare: centring starts it at 10 + 40
        // = 50, and the end at 110 - 20 = 90.
        const Span got = place_in_span(slot, 20, c.flags);
        EXPECT_DOUBLE_EQ(got.begin, c.want.begin) << c.flags;
        EXPECT_DOUBLE_EQ(got.length, c.want.length) << c.flags;
    }
}


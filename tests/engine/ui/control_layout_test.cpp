// Rectangles that anchors and containers give controls in a tree.
#include <gtest/gtest.h>

#include "engine/core/class_db.h"
#include "engine/ui/box_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/gui_server.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/scroll_container.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Builds small control trees and compares the rectangles that anchors, boxes, margins, grids and
// scrolling produce. expect_rect reads get_rect(), whose position is relative to the parent, so a
// child's expected place does not include its container's. Most checks directly follow the change
// that caused them, without a frame in between; hiding a child is the exception, where the layout
// is run by hand first. sized() makes the plain children whose minimum size and flags drive the
// containers.
void expect_rect(const Control* c, const Rect2& want) {
    const Rect2 r = c->get_rect();
    EXPECT_TRUE(r.position.is_equal_approx(want.position) && r.size.is_equal_approx(want.size))
        << c->get_name() << ": got (" << r.position.x << ", " << r.position.y << ", " << r.size.x << ", "
        << r.size.y << ")";
}

// Returns a control that is not yet in a tree; the caller hands it to add(). With the default
// flags it fills its slot both ways.
Control* sized(Vector2 min, int h_flags = SIZE_FILL, int v_flags = SIZE_FILL) {
    auto* c = new Control();
    c->set_custom_minimum_size(min);
    c->set_size_flags_horizontal(h_flags);
    c->set_size_flags_vertical(v_flags);
    return c;
}

using ControlLayout = UiTest;

}  // namespace

TEST_F(ControlLayout, AnchoredChildrenFollowTheirParentsSize) {
    auto* frame = put(new Control(), {0, 0, 400, 300});
    auto* fill = add(new Control(), frame);
    fill->set_anchors_and_offsets_preset(LayoutPreset::FULL_RECT);
    auto* corner = add(new Control(), frame);
    // The size comes before the preset here, because the preset works out its offsets from the
    // current size: 400 - 50 = 350 and 300 - 20 = 280.
    corner->set_size({50, 20});
    corner->set_anchors_and_offsets_preset(LayoutPreset::BOTTOM_RIGHT);
    auto* centred = add(new Control(), frame);
    centred->set_anchors_and_offsets_preset(LayoutPreset::CENTER);
    // The centre anchor is at (200, 150), so a 100x40 box starts at (200 - 50, 150 - 20) = (150,
    // 130).
    centred->set_size({100, 40});  // the preset keeps placing a later size

    expect_rect(fill, {0, 0, 400, 300});
    expect_rect(corner, {350, 280, 50, 20});
    expect_rect(centred, {150, 130, 100, 40});

    frame->set_size({200, 100});
    expect_rect(fill, {0, 0, 200, 100});
    expect_rect(corner, {150, 80, 50, 20});
    expect_rect(centred, {50, 30, 100, 40});
}

TEST_F(ControlLayout, MinimumSizeWinsAndPivotTurnsAboutItsPoint) {
    auto* c = put(new Control(), {10, 10, 20, 20});
    c->set_custom_minimum_size({60, 5});
    // Each axis is judged alone: the width grows from 20 to 60, while the height stays 20 because
    // the minimum of 5 is already met.
    expect_rect(c, {10, 10, 60, 20});

    c->pivot_offset = {30, 10};
    c->rotation = PI;
    // The pivot (30, 10) lies at (40, 20) in the parent. The origin is (-30, -10) from it, which
    // half a turn makes (30, 10), giving (70, 30). The pivot itself must not move.
    EXPECT_TRUE(c->get_global_transform().xform(Vector2(0, 0)).is_equal_approx({70, 30}));
    EXPECT_TRUE(c->get_global_transform().xform(c->pivot_offset).is_equal_approx({40, 20}));
}

TEST_F(ControlLayout, SettingsByNameFromASceneFile) {
    auto* c = static_cast<Control*>(ClassDB::create("Control"));
    ASSERT_NE(c, nullptr);
    // Size is set before the preset so that the preset has a box to place; once in the layer, x is
    // (1280 - 100) / 2 = 590 and y is 720 - 50 = 670.
    EXPECT_TRUE(c->set("size", Vector2(100, 50)));
    EXPECT_TRUE(c->set("anchors_preset", "center_bottom"));
    EXPECT_TRUE(c->set("mouse_filter", "ignore"));
    EXPECT_TRUE(c->set("size_flags_horizontal", "expand_fill"));
    add(c, layer);
    expect_rect(c, {590, 670, 100, 50});  // on the 1280x720 view
    EXPECT_EQ(c->mouse_filter, Control::MOUSE_FILTER_IGNORE);
    EXPECT_EQ(c->get_size_flags_horizontal(), SIZE_EXPAND_FILL);

    // Earlier output is dropped so that the warning found below can only come from the bad preset
    // name.
    clear_lines();
    c->set("anchors_preset", "middle");
    EXPECT_TRUE(printed("WARNING: setting 'anchors_preset': unknown preset middle"));
}

TEST_F(ControlLayout, BoxesStackChildrenAndExpandersShareTheRest) {
    auto* column = put(new VBoxContainer(), {0, 0, 200, 300});
    column->separation = 10;
    auto* top = add(sized({50, 40}), column);
    // The only expander takes what the fixed children and two separations leave: 300 - 40 - 60 -
    // 20 = 180. Across the box it shrinks to its 80 px and is centred at (200 - 80) / 2 = 60.
    auto* middle = add(sized({80, 20}, SIZE_SHRINK_CENTER, SIZE_EXPAND_FILL), column);
    auto* bottom = add(sized({30, 60}, SIZE_SHRINK_END), column);
    expect_rect(top, {0, 0, 200, 40});
    expect_rect(middle, {60, 50, 80, 180});
    expect_rect(bottom, {170, 240, 30, 60});

    // The row re-lays when the box resizes, when a child grows and when one is hidden.
    column->set_size({100, 200});
    expect_rect(middle, {10, 50, 80, 80});
    // The taller top child takes 30 px from the expander: 200 - 70 - 60 - 20 = 50, starting at 70
    // + 10.
    top->set_custom_minimum_size({50, 70});
    expect_rect(middle, {10, 80, 80, 50});
    top->hide();
    // A hidden child gives up both its space and its separation, so the middle one starts at 0 and
    // gets 200 - 60 - 10 = 130.
    GuiServer::find(&tree())->layout_all();
    expect_rect(middle, {10, 0, 80, 130});

    auto* row = put(new HBoxContainer(), {0, 400, 300, 30});
    auto* a = add(sized({40, 10}), row);
    // Separation is left at its default of 4, so the expander starts at 40 + 4 and gets 300 - 44 =
    // 256. The row's minimum counts both minimum widths and the gap: 40 + 4 + 40 = 84.
    auto* b = add(sized({40, 10}, SIZE_EXPAND_FILL), row);
    expect_rect(a, {0, 0, 40, 30});
    expect_rect(b, {44, 0, 256, 30});
    EXPECT_TRUE(row->get_combined_minimum_size().is_equal_approx({84, 10}));
}

TEST_F(ControlLayout, ContainerGrowsToWhatItsChildrenNeed) {
    auto* column = put(new VBoxContainer(), {0, 0, 10, 10});
    auto* label = add(new Label(), column);
    label->set_text("Pause");
    const Vector2 text = label->get_combined_minimum_size();
    // A label without any text width would make the size comparison below prove nothing.
    ASSERT_GT(text.x, 0);
    EXPECT_TRUE(column->get_size().is_equal_approx(text));
    add(sized({0, 30}), column);
    EXPECT_DOUBLE_EQ(column->get_size().y, text.y + 4 + 30);
}

TEST_F(ControlLayout, MarginContainerFitsItsLargestChildPlusItsMargins) {
    auto* box = put(new MarginContainer(), {10, 10, 20, 20});
    box->set("margin_left", 8.0);
    box->set("margin_right", 4.0);
    box->set("margin_top", 2.0);
    auto* wide = add(sized({60, 10}), box);
    auto* tall = add(sized({20, 30}), box);
    // The children overlap instead of stacking, so the largest extent on each axis counts: 60 + 8
    // + 4 = 72 wide and 30 + 2 = 32 high. The bottom margin is left unset and adds nothing.
    expect_rect(box, {10, 10, 72, 32});
    expect_rect(wide, {8, 2, 60, 30});
    expect_rect(tall, {8, 2, 60, 30});
    box->set_size({200, 100});
    expect_rect(wide, {8, 2, 188, 98});
}

TEST_F(ControlLayout, GridCellsTakeTheLargestOfTheirColumnAndRow) {
    auto* grid = put(new GridContainer(), {0, 0, 300, 200});
    grid->columns = 2;
    grid->h_separation = 0;
    grid->v_separation = 0;
    auto* c0 = add(sized({50, 10}), grid);
    auto* c1 = add(sized({20, 30}, SIZE_EXPAND_FILL), grid);
    auto* c2 = add(sized({70, 20}), grid);
    // Column 0 is as wide as its widest cell, 70, and row 0 as high as its tallest, 30. Column 1
    // expands over the remaining 300 - 70 = 230, and the third child wraps to the second row.
    expect_rect(c0, {0, 0, 70, 30});
    expect_rect(c1, {70, 0, 230, 30});
    expect_rect(c2, {0, 30, 70, 20});
    EXPECT_TRUE(grid->get_combined_minimum_size().is_equal_approx({90, 50}));
}

TEST_F(ControlLayout, ScrollMovesTheContentWithinItsLimits) {
    auto* scroll = put(new ScrollContainer(), {0, 0, 200, 100});
    auto* content = add(sized({150, 400}), scroll);
    // The content is widened from 150 to the window's 200 but keeps its 400 px height, which
    // leaves 400 - 100 = 300 px to scroll.
    expect_rect(content, {0, 0, 200, 400});
    EXPECT_TRUE(scroll->get_max_scroll().is_equal_approx({0, 300}));
    scroll->set_v_scroll(120);
    expect_rect(content, {0, -120, 200, 400});
    scroll->set_v_scroll(1000);
    EXPECT_DOUBLE_EQ(scroll->get_v_scroll(), 300);

    // Only the part of a child inside the window can be clicked.
    auto* inner = add(sized({200, 50}), content);
    inner->set_position({0, 200});
    scroll->set_v_scroll(120);  // 80 to 130 on screen
    EXPECT_EQ(GuiServer::find(&tree())->control_at({10, 90}), inner);
    // The inner control does reach y 130, but the window ends at 100, so this point hits nothing.
    EXPECT_EQ(GuiServer::find(&tree())->control_at({10, 115}), nullptr);
}

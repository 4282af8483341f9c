// Drag and drop between controls, answered by C++ overrides or by methods bound by name.
#include <gtest/gtest.h>

#include "engine/ui/gui_server.h"
#include "engine/ui/panel.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

/// An inventory-like slot answering through the C++ overrides.
class Slot : public Panel {
public:
    std::string item;
    // Blocks both directions: a locked slot neither gives its item nor accepts one.
    bool locked = false;
    // Written only when a drag is really handed out, so a zero vector means that none began.
    Vector2 grabbed_at;
    Variant received;

    Variant _get_drag_data(const Vector2& at) override {
        // An empty Variant tells the GUI server that there is nothing to drag.
        if (item.empty() || locked) return Variant();
        grabbed_at = at;
        auto* preview = new Panel();
        preview->set_size({40, 40});
        set_drag_preview(preview);
        Dictionary d;
        d.set("item_name", item);
        // Lets the receiver find where the item came from. The source is not emptied by the drop;
        // it keeps its own item.
        d.set("source_slot", this);
        return d;
    }
    // Asks only for an item_name key, so the data may come from another kind of control.
    bool _can_drop_data(const Vector2&, const Variant& data) override {
        return !locked && data.as_dictionary().has("item_name");
    }
    void _drop_data(const Vector2&, const Variant& data) override {
        received = data;
        item = data.as_dictionary().get("item_name").as_string();
    }
};

/// A game class that answers by bound methods of the drag-and-drop names.
class ScriptSlot : public Panel {
    GCLASS(ScriptSlot, Panel)
public:
    std::string item;
    // Hands out the bare string rather than a dictionary, which is what accept() tests for.
    Variant give(Vector2) { return item.empty() ? Variant() : Variant(item); }
    bool accept(Vector2, Variant data) { return data.is_string(); }
    void take(Vector2, Variant data) { item = data.as_string(); }
    // The bound names match the virtual methods that Slot overrides, so the same drag can be
    // answered either way.
    static void bind(Binder<ScriptSlot>& b) {
        b.method("_get_drag_data", &ScriptSlot::give);
        b.method("_can_drop_data", &ScriptSlot::accept);
        b.method("_drop_data", &ScriptSlot::take);
    }
};

// Two slots side by side with an 80 px gap, x 220 to 300, and only the left one holding an item.
class DragDrop : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        from = put(new Slot(), {100, 100, 120, 72});
        to = put(new Slot(), {300, 100, 120, 72});
        from->item = "bolo";
    }
    Slot* from = nullptr;
    Slot* to = nullptr;
};

}  // namespace

TEST_F(DragDrop, DropReachesTheTargetWithTheSourcesData) {
    GuiServer* gui = GuiServer::find(&tree());
    ASSERT_NE(gui, nullptr);
    move_to({130, 120});
    mouse_button(MouseButton::LEFT, true, {130, 120});
    step();
    // Stops in the gap between the slots, far enough from the press for the drag to begin. The
    // only thing that could be hit here is the preview.
    move_to({250, 130});
    EXPECT_TRUE(gui->is_dragging());
    ASSERT_NE(gui->get_drag_preview(), nullptr);
    EXPECT_TRUE(gui->get_drag_preview()->is_inside_tree());
    // The press at (130, 120) less the slot's corner (100, 100) gives (30, 20); the position is
    // local to the slot and is not that of the later move.
    EXPECT_TRUE(from->grabbed_at.is_equal_approx({30, 20}));  // where the press was, in the slot
    EXPECT_EQ(gui->control_at({250, 130}), nullptr);           // the preview is never hit

    move_to({350, 130});
    mouse_button(MouseButton::LEFT, false, {350, 130});
    step();
    EXPECT_FALSE(gui->is_dragging());
    EXPECT_EQ(gui->get_drag_preview(), nullptr);
    EXPECT_EQ(to->item, "bolo");
    EXPECT_EQ(to->received.as_dictionary().get("source_slot").as<Slot>(), from);
}

TEST_F(DragDrop, RefusedDropsAndDragsThatNeverStart) {
    struct Case { const char* what; std::string item; bool from_locked, to_locked; Vector2 release; } cases[] = {
        {"empty source", "", false, false, {350, 130}},
        {"locked source", "bolo", true, false, {350, 130}},
        {"locked target", "bolo", false, true, {350, 130}},
        {"dropped outside every slot", "bolo", false, false, {700, 500}},
    };
    // The slots are shared by the cases, so each pass sets the item and both locks anew and
    // empties the target.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        from->item = c.item;
        from->locked = c.from_locked;
        to->locked = c.to_locked;
        to->item.clear();
        drag({130, 120}, c.release);
        EXPECT_EQ(to->item, "");
        EXPECT_FALSE(GuiServer::find(&tree())->is_dragging());
    }
}

TEST_F(DragDrop, MovesUnderTheThresholdStayAClick) {
    // Travels one pixel less than the threshold in total, so _get_drag_data is not called and
    // grabbed_at keeps its initial zero.
    drag({130, 120}, {130 + GuiServer::DRAG_THRESHOLD - 1, 120});
    EXPECT_EQ(to->item, "");
    EXPECT_EQ(from->grabbed_at, Vector2());
}

TEST_F(DragDrop, ScriptClassesAnswerByName) {
    auto* a = put(new ScriptSlot(), {100, 300, 120, 72});
    auto* b = put(new ScriptSlot(), {300, 300, 120, 72});
    a->item = "itak";
    drag({130, 320}, {350, 320});
    EXPECT_EQ(b->item, "itak");
    // A script slot refuses what is not a name: the overrides' record.
    drag({130, 120}, {350, 320});
    EXPECT_EQ(b->item, "itak");
}

// Pointer events injected into a headless tree reach the controls before the world.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_map.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_server.h"
#include "engine/ui/panel.h"
#include "engine/ui/slider.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

/// A world node that counts the pointer presses nobody in the interface took.
class WorldListener : public Node {
public:
    int presses = 0;
    void _unhandled_input(const InputEvent& e) override {
        // Releases are skipped, so one click that gets through counts once.
        if (auto* b = dynamic_cast<const InputEventMouseButton*>(&e); b && b->pressed) ++presses;
    }
};

// The button covers x 100 to 180 and y 100 to 130, which is why the tests click at (120, 110). The
// listener sits outside the layer and hears only what the interface leaves unhandled.
class GuiInput : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        world = add(new WorldListener());
        button = put(new Button(), {100, 100, 80, 30});
    }
    WorldListener* world = nullptr;
    Button* button = nullptr;
};

}  // namespace

TEST_F(GuiInput, ButtonPressedOnReleaseInsideAndTheWorldNeverSeesIt) {
    SignalRecorder pressed(button, "pressed"), down(button, "button_down"), up(button, "button_up");
    click({120, 110});
    EXPECT_EQ(pressed.count(), 1u);
    EXPECT_EQ(down.count(), 1u);
    EXPECT_EQ(up.count(), 1u);
    EXPECT_EQ(world->presses, 0);

    // Pressed inside, released outside: down and up, no press.
    move_to({120, 110});
    mouse_button(MouseButton::LEFT, true, {120, 110});
    step();
    move_to({400, 400});
    // The button that took the press also gets the release, wherever the pointer is by then;
    // button_up fires, but pressed needs the release to be inside.
    mouse_button(MouseButton::LEFT, false, {400, 400});
    step();
    EXPECT_EQ(pressed.count(), 1u);
    EXPECT_EQ(up.count(), 2u);

    click({400, 400});  // nothing there: the world's
    // Exactly one: the earlier press on the button, released at this same empty spot, was not
    // passed on to the world.
    EXPECT_EQ(world->presses, 1);
}

TEST_F(GuiInput, MouseFilterDecidesWhoTakesThePress) {
    // Added after the button in the same layer and covering it entirely, so the panel is the first
    // control under the pointer.
    auto* cover = put(new Panel(), {90, 90, 200, 200});  // drawn over the button
    SignalRecorder pressed(button, "pressed");
    struct Case { int filter; int button_presses; int world_presses; } cases[] = {
        {Control::MOUSE_FILTER_STOP, 0, 0},    // the panel takes it
        {Control::MOUSE_FILTER_PASS, 0, 1},    // the panel sees it, nobody takes it
        {Control::MOUSE_FILTER_IGNORE, 1, 0},  // the button under it takes it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        cover->mouse_filter = c.filter;
        // The recorder and the listener outlive a case, so both counts start again from zero.
        pressed.clear();
        world->presses = 0;
        click({120, 110});
        EXPECT_EQ(static_cast<int>(pressed.count()), c.button_presses);
        EXPECT_EQ(world->presses, c.world_presses);
    }
}

TEST_F(GuiInput, ToggleAndDisabled) {
    button->toggle_mode = true;
    SignalRecorder toggled(button, "toggled"), pressed(button, "pressed");
    click({120, 110});
    click({120, 110});
    ASSERT_EQ(toggled.count(), 2u);
    // A toggle button reports its new state on each click, on and then off, and still emits
    // pressed both times.
    EXPECT_EQ(toggled.calls()[0], Array{true});
    EXPECT_EQ(toggled.calls()[1], Array{false});
    EXPECT_EQ(pressed.count(), 2u);

    button->set_disabled(true);
    click({120, 110});
    EXPECT_EQ(pressed.count(), 2u);
    EXPECT_EQ(world->presses, 0);  // a disabled button still covers the world
}

TEST_F(GuiInput, PausedTreeAnswersOnlyControlsSetToProcess) {
    auto* menu_button = put(new Button(), {300, 100, 80, 30});
    // Only this button is set to keep working during the pause; the fixture's button keeps the
    // default mode and stays silent.
    menu_button->set_pause_mode("process");
    SignalRecorder hud(button, "pressed"), menu(menu_button, "pressed");
    tree().set_pause(true);
    click({120, 110});
    click({320, 110});
    EXPECT_EQ(hud.count(), 0u);
    EXPECT_EQ(menu.count(), 1u);
    EXPECT_EQ(world->presses, 0);
}

TEST_F(GuiInput, ControlsOnAHigherLayerAndInWorldSpaceAreHitWhereTheyAreDrawn) {
    auto* top = add(new CanvasLayer());
    // Both buttons have the same rectangle, so only the layer order can decide which one gets the
    // click.
    top->layer = 5;
    auto* over = put(new Button(), {100, 100, 80, 30}, top);
    SignalRecorder under_pressed(button, "pressed"), over_pressed(over, "pressed");
    click({120, 110});
    EXPECT_EQ(over_pressed.count(), 1u);
    EXPECT_EQ(under_pressed.count(), 0u);

    // Outside any layer a control moves with the camera.
    auto* in_world = add(new Button());
    in_world->set_rect({1000, 0, 50, 50});
    // The canvas shift moves the button from (1000, 0) to (100, 200) on screen, so a click at
    // (110, 210) lands 10 px inside it. The hit test has to apply the same transform as the
    // drawing.
    Viewport::get().set_canvas_transform(Transform2D(0.0, Vector2(-900, 200)));
    SignalRecorder world_pressed(in_world, "pressed");
    click({110, 210});
    EXPECT_EQ(world_pressed.count(), 1u);
}

TEST_F(GuiInput, ClickGrabsFocusAndUiActionsMoveIt) {
    // The input map is shared by the whole process, so the action added here is erased at the end
    // to keep it from other tests.
    InputMap::get().add_action("ui_right");
    InputMap::get().action_add_key("ui_right", Key::RIGHT);
    auto* right = put(new Button(), {300, 100, 80, 30});
    put(new Button(), {300, 400, 80, 30});  // further and off the line
    click({120, 110});
    EXPECT_TRUE(button->has_focus());
    // Focus moves from the clicked button to the one level with it on the right, not to the lower
    // one.
    key(Key::RIGHT, true);
    step();
    EXPECT_TRUE(right->has_focus());
    InputMap::get().erase_action("ui_right");
}

TEST_F(GuiInput, TooltipShowsAfterThePointerRests) {
    button->tooltip_text = "Fire";
    move_to({120, 110});
    GuiServer* gui = GuiServer::find(&tree());
    ASSERT_NE(gui, nullptr);
    // Half the delay is too soon; with the next full delay the pointer has rested for one and a
    // half, enough for the tooltip. Moving away removes it at once.
    step_seconds(GuiServer::TOOLTIP_DELAY / 2);
    EXPECT_EQ(gui->get_tooltip(), nullptr);
    step_seconds(GuiServer::TOOLTIP_DELAY);
    ASSERT_NE(gui->get_tooltip(), nullptr);
    move_to({600, 600});
    EXPECT_EQ(gui->get_tooltip(), nullptr);
}

TEST_F(GuiInput, SliderDragChangesValueAndEndsWithDragEnded) {
    auto* slider = put(new HSlider(), {100, 300, 216, 20});  // 200 px of travel
    SignalRecorder changed(slider, "value_changed"), started(slider, "drag_started"), ended(slider, "drag_ended");
    // The grabber's centre travels from 100 + GRABBER / 2, the zero position, over 200 px. Moving
    // 150 px from there gives 150 / 200 of the range, 75.
    drag({100 + Slider::GRABBER / 2, 310}, {100 + Slider::GRABBER / 2 + 150, 310});
    EXPECT_DOUBLE_EQ(slider->get_value(), 75.0);
    EXPECT_EQ(started.count(), 1u);
    ASSERT_EQ(ended.count(), 1u);
    EXPECT_EQ(ended.last(), Array{true});
    EXPECT_TRUE(changed.fired());
    EXPECT_EQ(changed.last(), Array{75.0});

    // Past the end it stops at the maximum; a drag that ends where it began changed nothing.
    drag({200, 310}, {900, 310});
    EXPECT_DOUBLE_EQ(slider->get_value(), 100.0);
    // With a 16 px grabber the travel ends at x 308, so a press at 315 asks for the maximum the
    // slider already has. The value does not change, and drag_ended carries false.
    move_to({315, 310});
    mouse_button(MouseButton::LEFT, true, {315, 310});
    mouse_button(MouseButton::LEFT, false, {315, 310});
    step();
    EXPECT_EQ(ended.last(), Array{false});
}

// Touch buttons hold their action while the finger that pressed them stays down.
#include <gtest/gtest.h>

#include "engine/core/app_options.h"
#include "engine/input/input.h"
#include "engine/ui/touch_screen_button.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Injects finger events and checks both the button's signals and the action state in the global
// Input. The fixture's button covers (100, 500) to (164, 564), so touches near (120, 520) hit it.
// Events are only pushed by touch(); a step() has to follow before their effect is checked.
class TouchButton : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        button = new TouchScreenButton();
        button->action = "action_q";
        button->shape_size = {64, 64};
        button->position = {100, 500};
        add(button, layer);
    }
    TouchScreenButton* button = nullptr;
};

}  // namespace

TEST_F(TouchButton, FingerOnTheButtonHoldsTheActionUntilThatFingerLifts) {
    SignalRecorder pressed(button, "pressed"), released(button, "released");
    touch(0, true, {120, 520});
    step();
    EXPECT_TRUE(Input::get().is_action_pressed("action_q"));
    EXPECT_TRUE(Input::get().is_action_just_pressed("action_q"));
    EXPECT_EQ(button->get_finger(), 0);

    // A second finger neither takes it over nor lets it go; sliding off does not release.
    touch(1, true, {130, 530});
    touch(1, false, {130, 530});
    // Finger 0 moves by (280, -420) from its press point to (400, 100), well outside the button.
    push(std::make_shared<InputEventScreenDrag>(0, Vector2(400, 100), Vector2(280, -420)));
    step();
    EXPECT_TRUE(Input::get().is_action_pressed("action_q"));
    EXPECT_EQ(pressed.count(), 1u);

    // Lifting the owning finger releases the action even though it is no longer over the button.
    touch(0, false, {400, 100});
    step();
    EXPECT_FALSE(Input::get().is_action_pressed("action_q"));
    EXPECT_EQ(released.count(), 1u);
}

TEST_F(TouchButton, TouchesElsewhereOrOnAHiddenButtonPressNothing) {
    touch(0, true, {300, 300});
    step();
    EXPECT_FALSE(button->is_pressed());
    touch(0, false, {300, 300});

    button->hide();
    touch(2, true, {120, 520});
    step();
    EXPECT_FALSE(Input::get().is_action_pressed("action_q"));
}

TEST_F(TouchButton, TouchscreenOnlyButtonsShowOnlyOnPhones) {
    // The option is global to the process, so it is saved here and put back after the loop.
    const bool was_mobile = app_options().mobile;
    for (bool mobile : {false, true}) {
        SCOPED_TRACE(mobile);
        app_options().mobile = mobile;
        auto* phone_only = new TouchScreenButton();
        phone_only->set("visibility_mode", "touchscreen_only");
        phone_only->action = "action_e";
        phone_only->shape_size = {50, 50};
        add(phone_only, layer);
        // The button has no position set and covers 50x50 from the corner, so (10, 10) is inside
        // it.
        touch(3, true, {10, 10});
        step();
        EXPECT_EQ(phone_only->is_visible(), mobile);
        EXPECT_EQ(Input::get().is_action_pressed("action_e"), mobile);
        // The finger is lifted and the button freed before the next pass, which then begins with
        // the action up.
        touch(3, false, {10, 10});
        step();
        phone_only->queue_free();
        step();
    }
    app_options().mobile = was_mobile;
}

// The HUD's small widgets: the gold and food counters, the order button, the touch action
// button, the separate drop button and the hover resizer.

#include "engine/input/input.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/tween.h"
#include "engine/ui/label.h"
#include "game/ui/command_slot.h"
#include "game/ui/hover_resize.h"
#include "game/ui/mobile_buttons.h"
#include "tests/game/ui/hud_fixture.h"

namespace game::testing {
namespace {

using engine::Vector2;

TEST_F(HudTest, CountersFollowGoldAndFood) {
    start_hud();
    // The widget showing gold is called "coin" in the scene, while the table below calls the
    // amount "gold", hence the two names.
    const auto shown_text = [&](const char* counter) {
        return node(std::string("canvas/currency/") + counter + "/unit")->get("text").as_string();
    };
    EXPECT_EQ(shown_text("coin"), "0");
    EXPECT_EQ(shown_text("food"), "0");
    struct Change {
        const char* counter;
        int amount;
        const char* operation;
        const char* gold;
        const char* food;
    };
    // The rows build on one another, and each checks both counters, so a change that leaks into
    // the other one is seen. Gold goes 0 + 25 = 25, then 25 - 100 stops at 0, then "=" sets 40.
    // Food goes 0 + 7 = 7, then 7 - 9 stops at 0.
    const Change changes[] = {{"gold", 25, "+", "25", "0"}, {"food", 7, "+", "25", "7"}, {"gold", 100, "-", "0", "7"},
                              {"gold", 40, "=", "40", "7"}, {"food", 9, "-", "40", "0"}};
    for (const Change& c : changes) {
        if (std::string(c.counter) == "gold")
            g()->change_gold(c.amount, c.operation);
        else
            g()->change_food(c.amount, c.operation);
        EXPECT_EQ(shown_text("coin"), c.gold);
        EXPECT_EQ(shown_text("food"), c.food);
    }
}

// Puts one order button on a running HUD. The tests choose phone or desktop, whether the order
// needs Ctrl, and the icon.
class CommandSlotTest : public HudTest {
protected:
    CommandSlot* slot = nullptr;
    /// A button under the scene's own layer, so the pointer reaches it.
    void add_slot(bool phone, bool with_control, const std::string& icon) {
        start_hud(phone);
        slot = dynamic_cast<CommandSlot*>(engine::instantiate_scene("ui/command_slot"));
        ASSERT_TRUE(slot);
        // The fields are filled in before `add_child`, so the slot enters the tree with its key,
        // modifier and icon already known.
        slot->key = "g";
        slot->with_control = with_control;
        slot->icon_scene = icon;
        slot->set_position(Vector2(600, 300));
        node("canvas")->add_child(slot);
    }
    engine::Label* label(const char* name) { return slot->get_node_as<engine::Label>(name); }
};

TEST_F(CommandSlotTest, DesktopNamesTheKeyBesideCtrl) {
    add_slot(false, true, "");
    EXPECT_TRUE(label("key")->is_visible());
    // The key is given as "g" and shown as a capital.
    EXPECT_EQ(label("key")->get_text(), "G");
    EXPECT_TRUE(label("ctrl")->is_visible());
    EXPECT_EQ(label("ctrl")->get_text(), "Ctrl");
}

TEST_F(CommandSlotTest, WithoutControlTheKeyTakesTheCtrlLabel) {
    add_slot(false, false, "ui/command_icon_rally");
    EXPECT_FALSE(label("key")->is_visible());
    // With no modifier to name, the label that otherwise reads "Ctrl" carries the key letter at
    // full scale, and the key's own label is hidden.
    EXPECT_EQ(label("ctrl")->get_text(), "G");
    EXPECT_EQ(label("ctrl")->scale, Vector2(1, 1));
    engine::Node* icon = slot->get_node_or_null("icon");
    ASSERT_TRUE(icon);
    // The icon scene named in `icon_scene` becomes a child called "icon", placed at the position
    // of the background.
    EXPECT_EQ(icon->get("position").as_vector2(), slot->get_node("bg")->get("position").as_vector2());
}

TEST_F(CommandSlotTest, PhoneNamesNoKeyAndTheButtonGrowsUnderThePointerAndTells) {
    add_slot(true, true, "");
    EXPECT_FALSE(label("key")->is_visible());
    EXPECT_FALSE(label("ctrl")->is_visible());
    SignalRecorder pressed(slot, "command_pressed");
    // The point is taken before the button grows; growing by a twentieth under the pointer does
    // not move the button away from it, so the click below still lands.
    const Vector2 on = slot->get_node_as<engine::Control>("button")->get_global_rect().get_center();
    push(std::make_shared<engine::InputEventMouseMotion>(on, Vector2(1, 0)));
    step();
    EXPECT_EQ(slot->scale, Vector2(1.05, 1.05));
    mouse_button(engine::MouseButton::LEFT, true, on);
    step();
    mouse_button(engine::MouseButton::LEFT, false, on);
    step();
    // Press and release together make one order, told through the slot's own signal. The slot
    // stays enlarged until the pointer leaves it.
    EXPECT_EQ(pressed.count(), 1u);
    push(std::make_shared<engine::InputEventMouseMotion>(Vector2(5, 400), Vector2(1, 0)));
    step();
    EXPECT_EQ(slot->scale, Vector2(1, 1));
}

// On a desktop the pointer holds the action; an empty action presses nothing.
TEST_F(HudTest, TouchActionButtonHeldByThePointerOnADesktop) {
    start_hud();
    for (const char* action : {"action_e", ""}) {
        auto* button = new MobileButtons();
        button->action_name = action;
        button->set_position(Vector2(600, 300));
        button->set_size(Vector2(80, 80));
        node("canvas")->add_child(button);
        // The middle of the button: 600 + 80 / 2 = 640 across and 300 + 80 / 2 = 340 down.
        const Vector2 on(640, 340);
        mouse_button(engine::MouseButton::LEFT, true, on);
        step();
        // `*action != 0` is false for the empty string, whose first character is its terminator.
        // So the first pass expects the action to be held and the second expects nothing.
        EXPECT_EQ(engine::Input::get().is_action_pressed("action_e"), *action != 0) << action;
        mouse_button(engine::MouseButton::LEFT, false, on);
        step();
        EXPECT_FALSE(engine::Input::get().is_action_pressed("action_e"));
        // `queue_free` removes the button at the end of the frame. The step after it makes sure
        // the old button is gone before the next pass puts another in the same place.
        button->queue_free();
        step();
    }
}

TEST_F(HudTest, SeparateDropButtonHoldsTheDropAction) {
    start_hud(true);
    engine::Node* buttons = engine::instantiate_scene("ui/mobile_hud");
    ASSERT_TRUE(buttons);
    buttons->set("position", Vector2(600, 300));
    node("canvas")->add_child(buttons);
    // A point 50 units right of and below the place given to the scene; the drop button has to
    // cover it for the touch to count.
    const Vector2 on(650, 350);
    touch(0, true, on);
    step();
    EXPECT_TRUE(engine::Input::get().is_action_pressed("action_q"));
    touch(0, false, on);
    step();
    EXPECT_FALSE(engine::Input::get().is_action_pressed("action_q"));
}

TEST(HoverResizeCurve, BouncinessChoosesTheTransition) {
    // 0.33 still belongs to the sine band and 0.66 still to the back band, so the upper ends are
    // included. 0.5 and 0.8 lie inside the second and third bands.
    const std::pair<double, int> cases[] = {{0.0, engine::Tween::TRANS_SINE},  {0.33, engine::Tween::TRANS_SINE},
                                            {0.5, engine::Tween::TRANS_BACK},  {0.66, engine::Tween::TRANS_BACK},
                                            {0.8, engine::Tween::TRANS_ELASTIC}};
    for (const auto& [bounciness, transition] : cases)
        EXPECT_EQ(HoverResize::transition_of(bounciness), transition) << bounciness;
}

TEST_F(HudTest, HoverResizerEasesItsControlUpUnderThePointerAndBack) {
    start_hud();
    auto* button = dynamic_cast<engine::Control*>(node("canvas/pause_button"));
    push(std::make_shared<engine::InputEventMouseMotion>(button->get_global_rect().get_center(), Vector2(1, 0)));
    step();
    step_seconds(0.1);
    // Halfway through, the size depends on the easing curve, so the check asks just for some
    // growth. The exact 1.05 is compared once the full 0.2 seconds have passed.
    EXPECT_GT(button->scale.x, 1.0);
    step_seconds(0.1);
    EXPECT_DOUBLE_EQ(button->scale.x, 1.05);
    push(std::make_shared<engine::InputEventMouseMotion>(Vector2(5, 400), Vector2(1, 0)));
    // The way back gets 0.3 seconds, more than the growth needed, so the comparison with 1.0 meets
    // a finished movement.
    step_seconds(0.3);
    EXPECT_DOUBLE_EQ(button->scale.x, 1.0);
}

}  // namespace
}  // namespace game::testing

// The HUD's own keys and buttons, also while the game is paused, and its touch controls: the
// buttons that stand for keys, the held touch buttons with their fingers, and the blockers.

#include "engine/input/input.h"
#include "engine/scene/node2d.h"
#include "game/elements/movement.h"
#include "tests/game/ui/hud_fixture.h"

namespace game::testing {
namespace {

using engine::Vector2;

TEST_F(HudTest, PauseAndInventoryKeysWorkWhilePausedAndNothingElseDoes) {
    start_hud(false, [](Player& p) { p.show_commands = true; });
    SignalRecorder rally(node("canvas/command_rally"), "command_pressed");
    // The press and the release get a frame each, so two taps of the same action in a row arrive
    // as two presses and not as one long hold. The open and close by action_n below depend on
    // that.
    const auto tap = [&](const char* action) {
        press(action);
        step();
        release(action);
        step();
    };
    tap("action_esc");
    EXPECT_TRUE(tree().is_paused());
    EXPECT_TRUE(shown("canvas/pause"));
    tap("action_n");
    EXPECT_TRUE(shown("canvas/inventory"));
    tap("action_n");
    EXPECT_FALSE(shown("canvas/inventory"));

    tap("action_1");  // would holster the rifle
    // The rifle still in the hand is the proof that the key went unheard: a heard key would have
    // left `equipped` empty.
    EXPECT_EQ(player->equipped, "primary");
    click("canvas/command_rally");
    EXPECT_FALSE(rally.fired()) << "orders wait for the game to go on";
    click("canvas/open_inventory");
    EXPECT_TRUE(shown("canvas/inventory")) << "the inventory button works while paused";

    // The inventory is open again here, reopened by its button, and that does not stop this key
    // from resuming the game.
    tap("action_esc");
    EXPECT_FALSE(tree().is_paused());
    EXPECT_FALSE(shown("canvas/pause"));
    click("canvas/command_rally");
    // The recorder has been listening since before the pause, so a count of one says two things:
    // the click made while paused was not saved up and delivered late, and the click after it got
    // through.
    EXPECT_EQ(rally.count(), 1u);
}

TEST_F(HudTest, PauseButtonPausesAndResumes) {
    start_hud();
    click("canvas/pause_button");
    EXPECT_TRUE(tree().is_paused());
    EXPECT_TRUE(shown("canvas/pause"));
    // The button has to stay clickable while the tree is paused, or it could not undo its own
    // pause.
    click("canvas/pause_button");
    EXPECT_FALSE(tree().is_paused());
    EXPECT_FALSE(shown("canvas/pause"));
}

TEST_F(HudTest, WheelShowsWhileItsKeyIsHeldAndItsEntriesAct) {
    start_hud();
    // The key stays down until the release near the end, because the wheel is there to be clicked
    // only for that long.
    press("action_t");
    step();
    ASSERT_TRUE(shown("canvas/wheel"));
    click("canvas/wheel/outer_3");
    click("canvas/wheel/outer_8");
    // Comparing the whole list checks the order of the two messages and that nothing else raised
    // one. Entry 1 is clicked afterwards because it plays an animation instead.
    EXPECT_EQ(toasts(), (std::vector<std::string>{"pressed 3", "pressed 8"}));
    click("canvas/wheel/outer_1");
    EXPECT_EQ(player->anim()->get_assigned_animation(), "pray");

    auto* icon = dynamic_cast<engine::Node2D*>(node("canvas/wheel/outer_1/sprite2"));
    push(std::make_shared<engine::InputEventMouseMotion>(centre_of("canvas/wheel/outer_1"), Vector2(1, 0)));
    step();
    EXPECT_DOUBLE_EQ(icon->scale.x, 0.16);
    // This point lies away from the entry, so the move ends the hover and the icon goes from 0.16
    // back to 0.14. The wheel itself is still open, as its key is still held.
    push(std::make_shared<engine::InputEventMouseMotion>(Vector2(5, 400), Vector2(1, 0)));
    step();
    EXPECT_DOUBLE_EQ(icon->scale.x, 0.14);
    release("action_t");
    step();
    EXPECT_FALSE(shown("canvas/wheel"));
}

TEST_F(HudTest, InvertButtonMovesTheArrowsOriginAndBack) {
    start_hud(true);
    auto* zero = dynamic_cast<engine::Node2D*>(node("canvas/arrow/zero"));
    // One tap per pass on the same button: the first takes the origin to 1376, the second back to
    // 0.
    for (double x : {1376.0, 0.0}) {
        finger(0, true, "canvas/invert");
        finger(0, false, "canvas/invert");
        EXPECT_DOUBLE_EQ(zero->position.x, x);
    }
}

// A held touch button follows the finger that went down on it; the player runs while it holds.
TEST_F(HudTest, SecondFingerOnAHeldTouchButtonChangesNothing) {
    start_hud(true);
    land();
    engine::Input& input = engine::Input::get();
    finger(0, true, "canvas/arrow/left");
    EXPECT_TRUE(input.is_action_pressed("action_left"));
    step();
    EXPECT_LT(player->velocity.x, 0.0) << "the movement node heard the press";

    // Finger 1 goes down and up on the button that finger 0 already holds. Were its lift taken for
    // the holder's, the player would stop with a finger still on the arrow.
    finger(1, true, "canvas/arrow/left");
    EXPECT_TRUE(input.is_action_pressed("action_left"));
    finger(1, false, "canvas/arrow/left");
    EXPECT_TRUE(input.is_action_pressed("action_left")) << "only the first finger lets go";

    push(std::make_shared<engine::InputEventScreenDrag>(0, Vector2(640, 300), Vector2(300, -300)));
    step();
    EXPECT_TRUE(input.is_action_pressed("action_left")) << "sliding off holds on";
    // The lift happens far from the button, where the drag ended, so it must be matched by the
    // finger's index. Matching it by position would leave the action held for good.
    touch(0, false, Vector2(640, 300));
    step();
    EXPECT_FALSE(input.is_action_pressed("action_left"));
    EXPECT_DOUBLE_EQ(player->velocity.x, 0.0) << "the movement node heard the release";
}

// A pause between the press and the lift of a finger neither loses the lift nor lets a new press in.
TEST_F(HudTest, FingerLiftedWhilePausedLetsItsActionGo) {
    start_hud(true);
    land();
    engine::Input& input = engine::Input::get();
    finger(0, true, "canvas/arrow/left");
    EXPECT_TRUE(input.is_action_pressed("action_left"));
    // The pause is switched by a direct call, so the fingers are the sole input in this test.
    hud->toggle_pause();
    // If this lift were dropped because of the pause, the player would go on running left after
    // the game resumes, with no finger on the screen.
    finger(0, false, "canvas/arrow/left");
    EXPECT_FALSE(input.is_action_pressed("action_left"));
    finger(0, true, "canvas/arrow/right");
    EXPECT_FALSE(input.is_action_pressed("action_right")) << "nothing is pressed while paused";
    finger(0, false, "canvas/arrow/right");
    hud->toggle_pause();
    // One frame after resuming gives a press or release that was merely put off the chance to show
    // itself.
    step();
    EXPECT_FALSE(input.is_action_pressed("action_left"));
    EXPECT_FALSE(input.is_action_pressed("action_right"));
}

TEST_F(HudTest, TouchButtonsThatStandForKeysSendTheirPressAndRelease) {
    start_hud(true);
    land();
    ActionProbe* probe = listen({"action_alt", "action_1", "action_z", "action_q"});
    finger(0, true, "canvas/arrow/walk");
    EXPECT_TRUE(movement()->walking);
    finger(0, false, "canvas/arrow/walk");
    finger(0, true, "canvas/touch_1");
    EXPECT_EQ(player->equipped, "") << "the rifle is holstered, as by its key";
    finger(0, false, "canvas/touch_1");
    finger(0, true, "canvas/touch_z");
    finger(0, false, "canvas/touch_z");
    finger(0, true, "canvas/arrow/drop");
    EXPECT_TRUE(engine::Input::get().is_action_pressed("action_q"));
    finger(0, false, "canvas/arrow/drop");
    EXPECT_FALSE(engine::Input::get().is_action_pressed("action_q"));
    // The probe heard each button as one down followed by one up, in the order of the touches. A
    // doubled or missing event would change the list, which the checks of the player's state above
    // could overlook.
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"action_alt down", "action_alt up", "action_1 down",
                                                      "action_1 up", "action_z down", "action_z up", "action_q down",
                                                      "action_q up"}));
}

TEST_F(HudTest, BlockersKeepTouchesOnTheControlsFromAiming) {
    start_hud(true);
    finger(0, true, "canvas/blocker_pfp");
    EXPECT_FALSE(player->touch_aiming);
    finger(0, false, "canvas/blocker_pfp");
    // The same finger on open ground does start aiming. Without this half the test would also pass
    // if touch aiming did not work at all.
    touch(0, true, Vector2(640, 300));
    step();
    EXPECT_TRUE(player->touch_aiming);
}

}  // namespace
}  // namespace game::testing

/*
 * Plays frames and physics steps by hand against the shared Input object and checks what it
 * reports about actions, keys and the mouse. Parsed events and direct action_press calls both
 * change an action's state, and the "just" questions are answered for the current frame or,
 * between set_in_physics(true) and set_in_physics(false), for the current physics step. A test
 * therefore has to announce each frame or step with a new number before reading. The last test
 * asks the events themselves which actions they press or release, which depends on the loaded map.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_map.h"

using namespace engine;

namespace {

// Input and InputMap are shared by the whole process, so the fixture loads a known map and clears
// the input state before each test, then clears the state again afterwards.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Left drives two actions and action_left has two keys, so tests can tell one key holding
        // several actions from several keys holding one action.
        InputMap::get().load_text(R"({"action_left": ["Left", "A"], "ui_left": ["Left"],
                                      "action_aim": ["MouseRight"], "mouse_right": ["MouseRight"],
                                      "action_space": ["Space"]})",
                                  "test map");
        Input::get().reset();
    }
    void TearDown() override { Input::get().reset(); }

    Input& input = Input::get();
};

// Where in a frame the press happens, as the tree would see it.
enum class PressAt { EVENT, PHYSICS_HANDLER, FRAME_HANDLER };

// One row of the table: steps_per_frame has an entry for each frame and sets how many physics
// steps it runs. in_frames must have as many entries as there are frames, in_steps as many as all
// steps together, so {0, 1, 1} needs three and two.
struct JustPressedCase {
    const char* label;
    PressAt at;
    std::vector<int> steps_per_frame;
    std::vector<bool> in_steps;   // just pressed, read in each physics step in order
    std::vector<bool> in_frames;  // just pressed, read in each frame handler
};

class JustPressedTest : public InputTest, public ::testing::WithParamInterface<JustPressedCase> {};

// Runs the frames the way the tree does, pressing action_space once in the first frame.
TEST_P(JustPressedTest, HoldsForOneFrameAndOnePhysicsStep) {
    const JustPressedCase& c = GetParam();
    std::vector<bool> in_steps, in_frames;
    // The step number runs on across frames and does not restart, so a press made in one step is
    // not taken for fresh in a later one.
    uint64_t step = 0;
    for (size_t f = 0; f < c.steps_per_frame.size(); ++f) {
        const bool first = f == 0;
        input.begin_frame(f + 1);
        // An event is queued and parsed before the frame's physics steps, so both the first step
        // and the frame handler can see the press.
        if (first && c.at == PressAt::EVENT) input.push_event(std::make_shared<InputEventKey>(Key::SPACE, true));
        for (auto& e : input.take_events()) input.parse_event(*e);
        for (int s = 0; s < c.steps_per_frame[f]; ++s) {
            input.begin_physics_step(++step);
            // This switches the just-pressed question from frame to step. In the "in_frame" case
            // the single step of frame 2 answers true while the frame handler of frame 2 answers
            // false.
            input.set_in_physics(true);
            if (first && s == 0 && c.at == PressAt::PHYSICS_HANDLER) input.action_press("action_space");
            in_steps.push_back(input.is_action_just_pressed("action_space"));
            input.set_in_physics(false);
        }
        // The frame handler runs after the frame's steps, so a press made here is too late for
        // them and is first seen by the next frame's step.
        if (first && c.at == PressAt::FRAME_HANDLER) input.action_press("action_space");
        in_frames.push_back(input.is_action_just_pressed("action_space"));
        // Nothing releases the action, so it must read as held in every frame even after it stops
        // being just pressed.
        EXPECT_TRUE(input.is_action_pressed("action_space"));
    }
    EXPECT_EQ(in_steps, c.in_steps);
    EXPECT_EQ(in_frames, c.in_frames);
}

// The uneven cases matter most. With two steps in a frame only the first sees the press; with no
// step in frame 1 the press waits for the step in frame 2, though the frame handler has already
// seen it. The labels become test names, so they must be unique and contain no spaces.
INSTANTIATE_TEST_SUITE_P(
    Presses, JustPressedTest,
    ::testing::Values(
        JustPressedCase{"event", PressAt::EVENT, {1, 1, 1}, {true, false, false}, {true, false, false}},
        JustPressedCase{"event_two_steps", PressAt::EVENT, {2, 1}, {true, false, false}, {true, false}},
        JustPressedCase{"event_no_step_yet", PressAt::EVENT, {0, 1, 1}, {true, false}, {true, false, false}},
        JustPressedCase{"in_physics", PressAt::PHYSICS_HANDLER, {1, 1}, {true, false}, {true, false}},
        JustPressedCase{"in_frame", PressAt::FRAME_HANDLER, {1, 1, 1}, {false, true, false}, {true, false, false}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(InputTest, TapWithinOneFrameIsJustPressedAndJustReleased) {
    input.begin_frame(1);
    input.parse_event(InputEventKey(Key::SPACE, true));
    input.parse_event(InputEventKey(Key::SPACE, false));
    // The action is already up again, yet both edges are still reported; a game that looked only
    // at the held state would miss a quick tap.
    EXPECT_FALSE(input.is_action_pressed("action_space"));
    EXPECT_TRUE(input.is_action_just_pressed("action_space"));
    EXPECT_TRUE(input.is_action_just_released("action_space"));
    // The step begins after the tap has ended and must still see both the press and the release.
    input.begin_physics_step(1);
    input.set_in_physics(true);
    EXPECT_TRUE(input.is_action_just_pressed("action_space"));
    EXPECT_TRUE(input.is_action_just_released("action_space"));
    input.set_in_physics(false);
    input.begin_frame(2);
    EXPECT_FALSE(input.is_action_just_pressed("action_space"));
    EXPECT_FALSE(input.is_action_just_released("action_space"));
}

// A second key, a key repeat or another press of a held action is not a new press.
TEST_F(InputTest, HeldActionPressedAgainIsNotPressedAgain) {
    input.begin_frame(1);
    input.parse_event(InputEventKey(Key::LEFT, true));
    input.begin_frame(2);
    input.parse_event(InputEventKey(Key::A, true));
    // The third argument marks a key repeat.
    input.parse_event(InputEventKey(Key::LEFT, true, true));
    input.action_press("action_left");
    EXPECT_FALSE(input.is_action_just_pressed("action_left"));
    input.parse_event(InputEventKey(Key::LEFT, false));
    EXPECT_TRUE(input.is_action_pressed("action_left")) << "A still holds it";
    EXPECT_FALSE(input.is_action_just_released("action_left"));
    EXPECT_FALSE(input.is_action_pressed("ui_left")) << "only Left held ui_left";
    input.parse_event(InputEventKey(Key::A, false));
    // Left, A and action_press each held the action. Both keys are up now, so what remains is the
    // hold made by code.
    EXPECT_TRUE(input.is_action_pressed("action_left")) << "action_press holds it until action_release";
}

TEST_F(InputTest, ActionReleaseLetsGoWhateverHoldsTheAction) {
    input.begin_frame(1);
    input.parse_event(InputEventKey(Key::A, true));
    input.action_press("action_left");
    input.begin_frame(2);
    input.action_release("action_left");
    EXPECT_FALSE(input.is_action_pressed("action_left"));
    EXPECT_TRUE(input.is_action_just_released("action_left"));
    // Action and key state are kept apart: the release drops the hold that A had on the action,
    // but the key itself is still down.
    EXPECT_TRUE(input.is_key_pressed(Key::A));
}

TEST_F(InputTest, MouseAndActionEventsDriveActions) {
    input.begin_frame(1);
    // A button event also carries the pointer position, so the mouse position changes without a
    // motion event.
    input.parse_event(InputEventMouseButton(MouseButton::RIGHT, true, Vector2(30, 40)));
    EXPECT_TRUE(input.is_action_pressed("action_aim"));
    EXPECT_TRUE(input.is_action_pressed("mouse_right"));
    EXPECT_TRUE(input.is_mouse_button_pressed(MouseButton::RIGHT));
    EXPECT_EQ(input.get_mouse_position(), Vector2(30, 40));
    input.parse_event(InputEventMouseMotion(Vector2(50, 60), Vector2(20, 20)));
    EXPECT_EQ(input.get_mouse_position(), Vector2(50, 60));

    input.parse_event(InputEventAction("action_tab", true));
    EXPECT_TRUE(input.is_action_just_pressed("action_tab")) << "an action need not be in the map";
    input.parse_event(InputEventAction("action_tab", false));
    EXPECT_FALSE(input.is_action_pressed("action_tab"));
}

TEST_F(InputTest, ResetReleasesEverythingAndDropsQueuedEvents) {
    input.begin_frame(1);
    input.parse_event(InputEventKey(Key::A, true));
    // Queued but not parsed, so this press exists only in the queue and shows whether reset clears
    // that as well as the state.
    input.push_event(std::make_shared<InputEventKey>(Key::SPACE, true));
    input.reset();
    EXPECT_FALSE(input.is_action_pressed("action_left"));
    EXPECT_FALSE(input.is_action_just_pressed("action_left"));
    EXPECT_FALSE(input.is_key_pressed(Key::A));
    EXPECT_TRUE(input.take_events().empty());
}

// An action found in neither list must get "no" to both questions, so the lists have to be
// complete.
struct EventCase {
    const char* label;
    std::shared_ptr<InputEvent> event;
    std::vector<std::string> pressed;  // actions the event presses
    std::vector<std::string> released;
};

// An event answers for every action its key or button maps to.
TEST_F(InputTest, EventsAnswerForEveryActionTheirKeyMapsTo) {
    // An injected action event answers for its own name alone: "action_left" does not also press
    // ui_left, although the Left key presses both. A repeat presses nothing by default.
    const std::vector<EventCase> cases = {
        {"left arrow", std::make_shared<InputEventKey>(Key::LEFT, true), {"action_left", "ui_left"}, {}},
        {"A", std::make_shared<InputEventKey>(Key::A, true), {"action_left"}, {}},
        {"A up", std::make_shared<InputEventKey>(Key::A, false), {}, {"action_left"}},
        {"echo", std::make_shared<InputEventKey>(Key::LEFT, true, true), {}, {}},
        {"right button",
         std::make_shared<InputEventMouseButton>(MouseButton::RIGHT, true),
         {"action_aim", "mouse_right"},
         {}},
        {"injected", std::make_shared<InputEventAction>("action_left", true), {"action_left"}, {}},
        {"injected up", std::make_shared<InputEventAction>("ui_left", false), {}, {"ui_left"}},
        {"motion", std::make_shared<InputEventMouseMotion>(), {}, {}},
    };
    const std::vector<std::string> actions = {"action_left", "ui_left", "action_aim", "mouse_right", "action_space"};
    for (const auto& c : cases) {
        // Each event is asked about all five actions, 40 pairs in total, so a wrong extra match
        // fails as surely as a missing one.
        for (const auto& a : actions) {
            const bool presses = std::count(c.pressed.begin(), c.pressed.end(), a) > 0;
            const bool releases = std::count(c.released.begin(), c.released.end(), a) > 0;
            EXPECT_EQ(c.event->is_action_pressed(a), presses) << c.label << " / " << a;
            EXPECT_EQ(c.event->is_action_released(a), releases) << c.label << " / " << a;
        }
    }
    InputEventKey echo(Key::LEFT, true, true);
    EXPECT_TRUE(echo.is_action_pressed("ui_left", true)) << "an echo counts when allowed";
    // The plain question whether the event belongs to an action needs no permission for repeats.
    EXPECT_TRUE(echo.is_action("ui_left"));
}

}  // namespace

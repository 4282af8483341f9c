#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_map.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"

using namespace engine;

namespace {

// Counts, in each handler, the frames in which action_space reads as just pressed.
class TriggerProbe : public Node {
public:
    int in_frames = 0, in_steps = 0;
    void _process(double) override { in_frames += Input::get().is_action_just_pressed("action_space"); }
    void _physics_process(double) override { in_steps += Input::get().is_action_just_pressed("action_space"); }
};

// A semi-automatic trigger fires once per press whichever handler tests it.
TEST(InputInTree, OnePressIsJustPressedOnceInEachKindOfHandler) {
    InputMap::get().load_text(R"({"action_space": ["Space"]})", "test map");
    Input::get().reset();
    SceneTree tree;
    auto* probe = new TriggerProbe();
    tree.get_root()->add_child(probe);
    tree.step(1.0 / 60);
    Input::get().push_event(std::make_shared<InputEventKey>(Key::SPACE, true));
    for (int frame = 0; frame < 5; ++frame) tree.step(1.0 / 60);
    EXPECT_EQ(probe->in_frames, 1);
    EXPECT_EQ(probe->in_steps, 1);
    EXPECT_TRUE(Input::get().is_action_pressed("action_space"));
    Input::get().reset();
}

// Writes which handler heard an action press, and stops the event in the handler it is told to.
class Listener : public Node {
public:
    Listener(std::vector<std::string>* log, const std::string& name, const std::string& stop_in)
        : log(log), stop_in(stop_in) {
        set_name(name);
    }
    void _input(const InputEvent& e) override { hear("input", e); }
    void _unhandled_input(const InputEvent& e) override { hear("unhandled", e); }

private:
    void hear(const std::string& handler, const InputEvent& e) {
        if (!e.is_action_pressed("action_space")) return;
        log->push_back(handler + " " + get_name());
        if (handler == stop_in) get_tree()->set_input_as_handled();
    }
    std::vector<std::string>* log;
    std::string stop_in;
};

// Every node hears an event first, the last in tree order first; then, unless it was handled,
// every node hears it again as unhandled.
TEST(InputInTree, EventsReachInputThenUnhandledUntilHandled) {
    struct Case {
        const char* stopper_stops_in;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"", {"input c", "input b", "input a", "unhandled c", "unhandled b", "unhandled a"}},
        {"input", {"input c", "input b"}},
        {"unhandled", {"input c", "input b", "input a", "unhandled c", "unhandled b"}},
    };
    InputMap::get().load_text(R"({"action_space": ["Space"]})", "test map");
    for (const Case& c : cases) {
        Input::get().reset();
        std::vector<std::string> log;
        SceneTree tree;
        auto* a = new Listener(&log, "a", "");
        tree.get_root()->add_child(a);
        a->add_child(new Listener(&log, "b", c.stopper_stops_in));
        tree.get_root()->add_child(new Listener(&log, "c", ""));
        Input::get().push_event(std::make_shared<InputEventKey>(Key::SPACE, true));
        tree.step(1.0 / 60);
        EXPECT_EQ(log, c.heard) << "b stops the event in: " << c.stopper_stops_in;
    }
    Input::get().reset();
}

// Holds action_q while a finger is down, as a touch button does; a second finger changes nothing.
class FingerButton : public Node {
public:
    void _input(const InputEvent& e) override {
        auto* t = dynamic_cast<const InputEventScreenTouch*>(&e);
        if (t && t->pressed) Input::get().action_press("action_q");
        if (t && !t->pressed && t->index == 0) Input::get().action_release("action_q");
    }
};

// Writes each action_q event with the frame it was heard in and whether the press is fresh.
class ActionLog : public Node {
public:
    std::vector<std::string> heard;
    void _input(const InputEvent& e) override {
        const std::string frame = std::to_string(get_tree()->get_frame());
        if (e.is_action_pressed("action_q"))
            heard.push_back("pressed " + frame + (Input::get().is_action_just_pressed("action_q") ? " just" : ""));
        if (e.is_action_released("action_q")) heard.push_back("released " + frame);
    }
};

// A press or release made by code reaches the handlers as an action event in the same frame,
// once per change of the action's state, and never changes that state a second time.
TEST(InputInTree, ActionHeldByCodeIsHeardAsAnEventInTheSameFrame) {
    InputMap::get().load_text(R"({"action_q": ["Q"]})", "test map");
    Input::get().reset();
    SceneTree tree;
    auto* log = new ActionLog();
    tree.get_root()->add_child(log);
    tree.get_root()->add_child(new FingerButton());
    const auto touch = [&](int finger, bool down) {
        Input::get().push_event(std::make_shared<InputEventScreenTouch>(finger, down, Vector2()));
        tree.step(1.0 / 60);
    };
    touch(0, true);   // frame 1: pressed
    touch(1, true);   // frame 2: a second finger on the held button
    touch(1, false);  // frame 3
    EXPECT_TRUE(Input::get().is_action_pressed("action_q"));
    touch(0, false);  // frame 4: released
    EXPECT_FALSE(Input::get().is_action_pressed("action_q"));
    EXPECT_EQ(log->heard, (std::vector<std::string>{"pressed 1 just", "released 4"}));

    // Pressed and let go again before the handlers run: both are heard, the action stays released.
    Input::get().action_press("action_q");
    Input::get().action_release("action_q");
    tree.step(1.0 / 60);
    EXPECT_FALSE(Input::get().is_action_pressed("action_q"));
    EXPECT_EQ(log->heard.size(), 4u);
    EXPECT_EQ(log->heard[3], "released 5");
    Input::get().reset();
}

}  // namespace

#include <gtest/gtest.h>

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

}  // namespace

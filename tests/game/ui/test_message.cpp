// The toast `ui/message`: its words, its life and its place above every scene.

#include "engine/scene/animation_player.h"
#include "game/ui/message.h"
#include "tests/game/script/test_g_fixture.h"

namespace game::testing {
namespace {

using MessageTest = ProfileTest;

// The toast is taken as the root's last child, so it must be read before anything else is added
// there.
TEST_F(MessageTest, ToastOutlivesASceneChangeAndLeavesWhenItsAnimationEnds) {
    G* g = start_services();
    enter_scene();
    g->message("Level unlocked");
    engine::Node* toast = tree.get_root()->get_children().back();
    ASSERT_TRUE(toast->is_class("ui/message"));
    EXPECT_EQ(toast->get_node("text")->get("text").to_string(), "Level unlocked");
    auto* anim = toast->get_node_as<engine::AnimationPlayer>("anim");
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->get_current_animation(), "out");
    const double life = anim->get_current_animation_length();

    // Unlike the raw pointer, the handle can still be asked once the toast is freed: get() then
    // returns null.
    engine::Handle<engine::Node> handle(toast);
    enter_scene();
    ASSERT_TRUE(handle.get());
    // The life in seconds becomes frames at 60 a second, with a margin of five on each side. A
    // life of 2 s would be 120 frames: present after 115, gone by 125.
    step_frames(int(life * 60) - 5);
    ASSERT_TRUE(handle.get());
    step_frames(10);
    EXPECT_EQ(handle.get(), nullptr);
}

TEST_F(MessageTest, ToastWithoutItsAnimationDoesNotStayForGood) {
    // Made from the class alone and not from its scene, so there is no animation whose end could
    // remove it.
    auto* toast = dynamic_cast<engine::Node*>(engine::ClassDB::create("ui/message"));
    engine::Handle<engine::Node> handle(toast);
    tree.get_root()->add_child(toast);
    step_frames(1);
    EXPECT_EQ(handle.get(), nullptr);
}

TEST_F(MessageTest, ToastsShownTogetherStandInRowsAndAFreedRowIsTakenAgain) {
    G* g = start_services();
    enter_scene();
    const auto newest = [&] { return dynamic_cast<Message*>(tree.get_root()->get_children().back()); };
    g->message("one");
    Message* one = newest();
    g->message("two");
    Message* two = newest();
    step_frames(60);
    g->message("three");
    Message* three = newest();
    EXPECT_EQ(one->offset.y, 0.0);
    EXPECT_EQ(two->offset.y, Message::ROW_HEIGHT);
    EXPECT_EQ(three->offset.y, 2 * Message::ROW_HEIGHT);

    engine::Handle<engine::Node> first(one);
    // `one` has already lived 60 frames, so this takes it five past its end, while `three` is 60
    // frames younger and keeps its row. For 2 s that is 60 + 65 = 125 of 120 frames.
    step_frames(int(one->get_node_as<engine::AnimationPlayer>("anim")->get_current_animation_length() * 60) - 55);
    ASSERT_EQ(first.get(), nullptr);
    g->message("four");
    EXPECT_EQ(newest()->offset.y, 0.0) << "the first row is free again";
}

}  // namespace
}  // namespace game::testing

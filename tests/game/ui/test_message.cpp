// The toast `ui/message`: its words, its life and its place above every scene.

#include "engine/scene/animation_player.h"
#include "game/ui/message.h"
#include "tests/game/script/test_g_fixture.h"

namespace game::testing {
namespace {

using MessageTest = ProfileTest;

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

    engine::Handle<engine::Node> handle(toast);
    enter_scene();
    ASSERT_TRUE(handle.get());
    step_frames(int(life * 60) - 5);
    ASSERT_TRUE(handle.get());
    step_frames(10);
    EXPECT_EQ(handle.get(), nullptr);
}

TEST_F(MessageTest, ToastWithoutItsAnimationDoesNotStayForGood) {
    auto* toast = dynamic_cast<engine::Node*>(engine::ClassDB::create("ui/message"));
    engine::Handle<engine::Node> handle(toast);
    tree.get_root()->add_child(toast);
    step_frames(1);
    EXPECT_EQ(handle.get(), nullptr);
}

}  // namespace
}  // namespace game::testing

/*
 * Loads project files and changes scenes on a test tree, then checks what stands under the root,
 * which scene is current and what was printed. The project tests write their JSON to a temporary
 * file that TearDown removes; the scene test uses the resource directory instead. A scene change
 * is only asked for by the call and happens in the next step, so checks are made on both sides of
 * that step.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/core/handle.h"
#include "engine/scene/node2d.h"
#include "engine/scene/resources.h"
#include "tests/harness/test_tree.h"

namespace engine {
namespace {

using testing::TestTree;

class Project : public TestTree {
protected:
    // a file of this process, gone after the test
    const std::string path = ::testing::TempDir() + "project_test_" + std::to_string(::getpid()) + ".json";

    // The unnamed stream closes at the end of its statement, so the text is all on disk before the
    // caller loads it. A second write in one test replaces the first.
    std::string write(const std::string& text) {
        std::ofstream(path) << text;
        return path;
    }
    void TearDown() override {
        std::remove(path.c_str());
        TestTree::TearDown();
    }
};

TEST_F(Project, ServicesGoUnderTheRootInOrderBeforeTheScene) {
    const std::string path = write(R"({
        // comments are allowed
        "services": [["first", "Node2D"], ["second", "Timer"], ["broken", "no/such_thing"]],
        "first_scene": "tests/empty"
    })");
    // The load succeeds although the third service cannot be made: that entry is reported and left
    // out, and the two before it stay.
    ASSERT_TRUE(tree().load_project(path));
    EXPECT_EQ(tree().get_first_scene(), "tests/empty");
    ASSERT_EQ(root()->get_child_count(), 2);
    EXPECT_EQ(root()->get_child(0)->get_name(), "first");
    EXPECT_TRUE(root()->get_child(0)->is_class("Node2D"));
    EXPECT_EQ(root()->get_child(1)->get_name(), "second");
    EXPECT_TRUE(printed_containing("\"broken\""));
}

TEST_F(Project, ABrokenFileIsReportedAndLoadsNothing) {
    EXPECT_FALSE(tree().load_project(write("{ not json")));
    EXPECT_FALSE(tree().load_project(::testing::TempDir() + "missing_project.json"));
    // Two failed loads, one line each: the text that does not parse and the file that does not
    // exist.
    EXPECT_EQ(lines().size(), 2u);
    EXPECT_EQ(root()->get_child_count(), 0);
}

// What the root holds outlives a scene change; a change by name or a reload frees the current
// scene and instances the file afresh at the end of the frame; a name that does not load changes
// nothing.
TEST_F(Project, SceneChangeByNameAndReloadInstanceTheFileAtTheEndOfTheFrame) {
    resources::set_root(INSURRECTO_RES_DIR);
    Node* service = new Node();
    service->set_name("g");
    root()->add_child(service);
    // A Handle reads as null once its node is freed, which a raw pointer could not show.
    Handle<Node> empty(load("tests/empty"));
    ASSERT_NE(empty.get(), nullptr);

    ASSERT_TRUE(tree().change_scene("tests/basic"));
    EXPECT_EQ(tree().get_current_scene(), empty.get());
    step();
    EXPECT_EQ(empty.get(), nullptr);
    Node* basic = tree().get_current_scene();
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->get_name(), "basic");
    EXPECT_EQ(basic->get_parent(), root());
    // The moved marker tells a reused scene from a new one: after the reload it must be back at
    // the file's (10, 20).
    basic->get_node_as<Node2D>("Marker")->position = Vector2(99, 99);

    Handle<Node> before(basic);
    ASSERT_TRUE(tree().reload_current_scene());
    step();
    EXPECT_EQ(before.get(), nullptr);
    Node* again = tree().get_current_scene();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->get_scene_file_path(), "tests/basic");
    EXPECT_EQ(again->get_node_as<Node2D>("Marker")->position, Vector2(10, 20));
    EXPECT_EQ(root()->get_node_or_null("g"), service);

    clear_lines();
    EXPECT_FALSE(tree().change_scene("tests/no_such_scene"));
    step();
    EXPECT_EQ(tree().get_current_scene(), again);
    EXPECT_EQ(lines().size(), 1u);
}

}  // namespace
}  // namespace engine

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/scene/node2d.h"
#include "tests/harness/test_tree.h"

namespace engine {
namespace {

using testing::TestTree;

class Project : public TestTree {
protected:
    std::string write(const std::string& text) {
        const std::string path = ::testing::TempDir() + "project_test.json";
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(Project, ServicesGoUnderTheRootInOrderBeforeTheScene) {
    const std::string path = write(R"({
        // comments are allowed
        "services": [["first", "Node2D"], ["second", "Timer"], ["broken", "no/such_thing"]],
        "first_scene": "tests/empty"
    })");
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
    EXPECT_EQ(lines().size(), 2u);
    EXPECT_EQ(root()->get_child_count(), 0);
}

}  // namespace
}  // namespace engine

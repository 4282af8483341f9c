#pragma once

// A headless tree whose user data directory is a fresh scratch folder, removed after the test,
// with res/ as the resource root.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/app_options.h"
#include "engine/scene/resources.h"
#include "tests/harness/test_tree.h"

namespace game::testing {

class UserDirTest : public engine::testing::TestTree {
protected:
    std::string dir;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "insurrecto-test-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        engine::app_options() = engine::AppOptions{};
        engine::app_options().user_dir = dir;
        engine::app_options().headless = true;
        engine::resources::set_root(INSURRECTO_RES_DIR);
        TestTree::SetUp();
    }

    void TearDown() override {
        TestTree::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        engine::app_options() = engine::AppOptions{};
    }
};

}  // namespace game::testing

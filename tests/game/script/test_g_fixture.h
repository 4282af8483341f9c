#pragma once

// A headless tree with the profile services and a fresh user data directory per test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/class_db.h"
#include "engine/core/console.h"
#include "engine/core/app_options.h"
#include "engine/platform/files.h"
#include "engine/scene/node2d.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_tree.h"
#include "game/script/g.h"

namespace game::testing {

constexpr double FRAME = 1.0 / 60.0;

class ProfileTest : public ::testing::Test {
protected:
    std::string dir;
    engine::SceneTree tree;
    engine::console::Capture console;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "insurrecto-g-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        engine::app_options() = engine::AppOptions{};
        engine::app_options().user_dir = dir;
        engine::app_options().headless = true;
        engine::resources::set_root(INSURRECTO_RES_DIR);
    }

    void TearDown() override {
        std::error_code ec;
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir, ec);
        engine::app_options() = engine::AppOptions{};
    }

    /// Adds a service by class under the root, as the project file does.
    template <class T = engine::Node>
    T* add_service(const std::string& name, const std::string& cls) {
        auto* node = dynamic_cast<engine::Node*>(engine::ClassDB::create(cls));
        node->set_name(name);
        tree.get_root()->add_child(node);
        return dynamic_cast<T*>(node);
    }

    /// The hub and the profile, started the way the game starts them.
    G* start_services() {
        add_service("s", "script/s");
        return add_service<G>("g", "script/g");
    }

    /// Makes `scene` (a plain 2D node when none is given) the current scene.
    engine::Node* enter_scene(engine::Node* scene = nullptr) {
        if (!scene)
            scene = new engine::Node2D();
        tree.change_scene_to_node(scene);
        tree.step(FRAME);
        return scene;
    }

    void step_frames(int n) {
        for (int i = 0; i < n; ++i)
            tree.step(FRAME);
    }

    std::string save_file() const { return dir + "/" + G::SAVE_NAME; }

    std::string read_text(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void write_text(const std::string& path, const std::string& text) const {
        std::ofstream(path, std::ios::binary) << text;
    }

    nlohmann::json read_save() const { return nlohmann::json::parse(read_text(save_file())); }

    /// The name a broken save is kept under the `n`th time (0: variable.save.bad).
    static std::string bad_save_name(int n) {
        return std::string(G::BAD_SAVE_NAME) + (n == 0 ? "" : "." + std::to_string(n));
    }
    /// Puts a folder on every name a broken save could be kept under, so keeping one aside fails.
    void take_every_bad_save_name() const {
        for (int i = 0; i < engine::files::FREE_NAME_TRIES; ++i)
            std::filesystem::create_directories(dir + "/" + bad_save_name(i) + "/full");
    }
};

}  // namespace game::testing

#pragma once

// The training ground with the project's services, a fresh user data directory per test, and
// helpers to reach the player and step it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/app_options.h"
#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/resources.h"
#include "game/elements/movement.h"
#include "game/elements/player.h"
#include "game/script/g.h"
#include "tests/harness/test_tree.h"

namespace game::testing {

using engine::testing::SignalRecorder;

class PlayerTest : public engine::testing::TestTree {
protected:
    static constexpr const char* GROUND = "scenes/training_ground";

    std::string dir;
    Player* player = nullptr;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "insurrecto-player-XXXXXX").string();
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

    /// Starts the services and the training ground; `before_start` may change the player before
    /// it enters the tree. Runs the first frame.
    template <class F>
    Player* start(F&& before_start) {
        EXPECT_TRUE(tree().load_project(engine::resources::path_of("project", ".json")));
        engine::Node* scene = engine::instantiate_scene(GROUND);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        player = dynamic_cast<Player*>(scene->get_node_or_null("player"));
        EXPECT_NE(player, nullptr);
        before_start(*player);
        root()->add_child(scene);
        tree().set_current_scene(scene);
        step();
        return player;
    }
    Player* start() {
        return start([](Player&) {});
    }

    G* g() { return G::of(root()); }
    Movement* movement() { return player->movement(); }
    std::string animation() { return player->anim()->get_assigned_animation(); }

    /// Lets the player settle on the ground after start.
    void land() {
        for (int i = 0; i < 60 && !player->is_on_floor(); ++i)
            step();
        ASSERT_TRUE(player->is_on_floor());
    }

    /// Places the player in the open air above the flat ground, at rest.
    void lift(double height) {
        player->set_global_position(engine::Vector2(0, -height));
        player->velocity = engine::Vector2();
        step();
    }

    void hold(const std::string& action) {
        press(action);
        step();
    }
    void let_go(const std::string& action) {
        release(action);
        step();
    }
    /// An input event that is no key: the movement node re-reads the held keys on it.
    void wiggle_mouse() {
        push(std::make_shared<engine::InputEventMouseMotion>(engine::Vector2(1, 1), engine::Vector2(1, 1)));
        step();
    }

    /// A file of the user data directory, empty when missing.
    static std::string read_user_file(const std::string& name) { return engine::files::read_file(name).value_or(""); }
    static void write_user_file(const std::string& name, const std::string& text) {
        ASSERT_TRUE(engine::files::write_file_atomic(name, text));
    }
};

}  // namespace game::testing

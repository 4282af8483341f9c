#pragma once

// A mission or screen scene started as the game starts it: the project's services, then the
// scene, in a fresh user data directory.

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "engine/physics/character_body_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/platform/files.h"
#include "tests/game/elements/test_player_fixture.h"

namespace game::testing {

class MissionTest : public PlayerTest {
protected:
    static constexpr const char* SAVE_FILE = "variable.save";  // the profile, in the user data directory

    engine::Node* stage = nullptr;

    void TearDown() override {
        ::chmod(dir.c_str(), 0755);
        PlayerTest::TearDown();
    }

    /// Starts the services (once; a later scene starts from the default profile again) and the
    /// scene `name`; `before_start` may change the profile and its save file first. Runs the
    /// first frame.
    template <class F>
    engine::Node* open(const std::string& name, F&& before_start) {
        if (!g()) {
            EXPECT_TRUE(tree().load_project(engine::resources::path_of("project", ".json")));
        } else {
            g()->reset_to_defaults();
        }
        before_start(*g());
        stage = engine::instantiate_scene(name);
        EXPECT_NE(stage, nullptr) << name;
        if (!stage)
            return nullptr;
        player = dynamic_cast<Player*>(stage->get_node_or_null("player"));
        root()->add_child(stage);
        tree().set_current_scene(stage);
        step();
        return stage;
    }
    engine::Node* open(const std::string& name) {
        return open(name, [](G&) {});
    }

    std::string current_scene() {
        engine::Node* current = tree().get_current_scene();
        return current ? current->get_scene_file_path() : "";
    }

    /// A body that is not the player, on the allied people's body layer, standing at `x`.
    engine::CharacterBody2D* body_at(double x) {
        auto* body = new engine::CharacterBody2D();
        body->set_collision_layer(1 << 11);
        body->set_collision_mask(0);
        auto* shape = new engine::CollisionShape2D();
        shape->set("shape", "rectangle");
        shape->set("size", engine::Vector2(20, 60));
        shape->position = engine::Vector2(0, -30);
        body->add_child(shape);
        body->position = engine::Vector2(x, 0);
        stage->add_child(body);
        return body;
    }

    /// The user data directory can no longer be written: read-only for the tests' user, and for a
    /// user who may write anywhere (root) a directory nobody can write.
    void make_user_dir_read_only() {
        ::chmod(dir.c_str(), 0555);
        if (engine::files::write_file_atomic("probe", "x")) {
            engine::files::remove("probe");
            engine::app_options().user_dir = "/proc/self";
        }
    }
};

}  // namespace game::testing

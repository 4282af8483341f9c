#pragma once

// The small scene helpers headless, with the project's services: instances of their scene files,
// and bodies and areas that walk into them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "engine/audio/audio_server.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/static_body_2d.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_tree.h"
#include "tests/harness/test_tree.h"

namespace game::testing {

using engine::testing::SignalRecorder;

constexpr int PEOPLE_BODY_LAYER = 2048;   // an ally's body, which the triggers watch
constexpr engine::Vector2 FAR_AWAY{0, -5000};

/// A person walking into triggers (name it "player" and put it in group `player` to be the
/// player): it counts the rests a stay trigger gives it and the words it is made to say.
class Walker : public engine::StaticBody2D {
    GCLASS(Walker, engine::StaticBody2D)
public:
    int rests = 0;
    engine::Array said;
    void rest() { ++rests; }
    void say(const std::string& text, double) { said.push_back(text); }
    static void bind(engine::Binder<Walker>& b) {
        BIND_METHOD(b, rest);
        BIND_METHOD(b, say, 0.5);
    }
};

class TriggerTest : public engine::testing::TestTree {
protected:
    std::unique_ptr<engine::AudioServer> audio_server;

    void SetUp() override {
        engine::resources::set_root(INSURRECTO_RES_DIR);
        TestTree::SetUp();
        audio_server = std::make_unique<engine::AudioServer>(tree(), true);
        ASSERT_TRUE(tree().load_project(engine::resources::path_of("project", ".json")));
        scene();
        clear_lines();
    }
    void TearDown() override {
        audio_server.reset();
        TestTree::TearDown();
    }

    /// An instance of the scene file `name` under `parent` (the test scene by default), at `at`.
    template <class T>
    T* place(const std::string& name, engine::Vector2 at = {}, engine::Node* parent = nullptr) {
        auto* made = dynamic_cast<T*>(engine::instantiate_scene(name));
        EXPECT_NE(made, nullptr) << name;
        if (!made)
            return nullptr;
        if constexpr (std::is_base_of_v<engine::Node2D, T>)
            made->position = at;
        return add(made, parent);
    }

    static engine::CollisionShape2D* box(engine::Vector2 size, engine::Vector2 at = {}) {
        auto* shape = new engine::CollisionShape2D();
        shape->set("shape", "rectangle");
        shape->set("size", size);
        shape->position = at;
        return shape;
    }
    /// Gives a trigger area a 100 x 100 shape about its origin.
    template <class T>
    T* shaped(T* area) {
        area->add_child(box({100, 100}));
        return area;
    }

    /// A body of `shapes` small shapes far from everything, on the people's body layer.
    template <class T = Walker>
    T* walker(const std::string& name, bool in_player_group, int shapes = 1, engine::Node* parent = nullptr) {
        auto* body = new T();
        body->set_name(name);
        body->set_collision_layer(PEOPLE_BODY_LAYER);
        body->set_collision_mask(0);
        body->position = FAR_AWAY;
        for (int i = 0; i < shapes; ++i)
            body->add_child(box({10, 10}, {double(i), 0}));
        if (in_player_group)
            body->add_to_group("player");
        return add(body, parent);
    }
    /// Moves a body to `to` and lets the areas see it.
    void walk(engine::Node2D* body, engine::Vector2 to, int frames = 2) {
        body->position = to;
        step(frames);
    }
};

}  // namespace game::testing

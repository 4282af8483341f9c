#pragma once

// The training ground with the recruit standing at its start with an empty inventory and none of
// the ground's loose items about, and helpers to put pickups and their makers beside him.

#include <string>

#include "engine/physics/character_body_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/scene/packed_scene.h"
#include "tests/game/elements/test_player_fixture.h"

namespace game::testing {

class PickupTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        start();
        land();
        for (const char* loose : {"bandages", "tomato_seeds"})
            if (engine::Node* item = player->get_parent()->get_node_or_null(loose))
                item->queue_free();
        step();
        player->inventory.clear();  // the training ground's cartridges play no part here
    }

    /// An instance of `scene` added to the current scene at world point `at`, as makers add one.
    template <class T = engine::Node2D>
    T* make(const std::string& scene, engine::Vector2 at) {
        auto* made = dynamic_cast<T*>(engine::instantiate_scene(scene));
        EXPECT_NE(made, nullptr) << scene;
        if (!made)
            return nullptr;
        player->get_parent()->add_child(made);
        made->set_global_position(at);
        return made;
    }

    /// Sets a thrown pickup down at rest at `at`.
    static void lay(engine::Node2D* body, engine::Vector2 at) {
        body->set_global_position(at);
        if (auto* character = dynamic_cast<engine::CharacterBody2D*>(body))
            character->velocity = engine::Vector2();
        if (auto* rigid = dynamic_cast<engine::RigidBody2D*>(body))
            rigid->set_linear_velocity(engine::Vector2());
    }

    /// The nodes under `parent` made from the scene `scene`.
    static int count_made(const engine::Node* parent, const std::string& scene) {
        int n = 0;
        for (const engine::Node* child : parent->get_children())
            n += child->get_scene_file_path() == scene && !child->is_queued_for_deletion();
        return n;
    }
    int in_scene(const std::string& scene) const { return count_made(player->get_parent(), scene); }
    int under_root(const std::string& scene) { return count_made(root(), scene); }

    engine::Vector2 feet() const { return player->get_global_position(); }
};

}  // namespace game::testing

#pragma once

// A flat field (ground on layer 1 along y 0) with the project's services and a fresh user data
// directory (the player's fixture, without its training ground), where tests place cannons,
// balls, shells, barrages and stand-in people from their scenes, and count what the blast chain
// leaves behind.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/static_body_2d.h"
#include "game/elements/cannon.h"
#include "tests/game/elements/test_player_fixture.h"
#include "tests/stand_ins/stand_in_person.h"

namespace game::testing {

using engine::Vector2;

class ArtilleryTest : public PlayerTest {
protected:
    static constexpr const char* BLAST = "elements/effects_cannonExplosion";
    static constexpr const char* BALL = "elements/active_cannonBall";
    static constexpr const char* SHELL = "elements/artillery_shell";

    engine::Node2D* field = nullptr;

    void SetUp() override {
        PlayerTest::SetUp();
        ASSERT_TRUE(tree().load_project(engine::resources::path_of("project", ".json")));
        field = new engine::Node2D();
        field->set_name("field");
        root()->add_child(field);
        tree().set_current_scene(field);
        auto* ground = new engine::StaticBody2D();
        ground->set_name("ground");
        ground->add_to_group("terrain");
        ground->set_collision_mask(0);
        auto* shape = new engine::CollisionShape2D();
        shape->size = Vector2(8000, 200);
        shape->position = Vector2(0, 100);
        ground->add_child(shape);
        field->add_child(ground);
        step();
        clear_lines();
    }

    /// An instance of scene `name` at `at` in the field, changed by `before` before it enters.
    template <class T = engine::Node2D, class F>
    T* place(const std::string& name, Vector2 at, F&& before) {
        engine::Node* made = engine::instantiate_scene(name);
        T* node = dynamic_cast<T*>(made);
        EXPECT_NE(node, nullptr) << name;
        if (!node) {
            delete made;
            return nullptr;
        }
        node->position = at;
        before(*node);
        field->add_child(node);
        return node;
    }
    template <class T = engine::Node2D>
    T* place(const std::string& name, Vector2 at) {
        return place<T>(name, at, [](T&) {});
    }

    Cannon* cannon(Vector2 at) { return place<Cannon>("elements/cannon", at); }
    template <class F>
    Cannon* cannon(Vector2 at, F&& before) {
        return place<Cannon>("elements/cannon", at, before);
    }

    /// A stand-in person of `team` standing at `at`.
    StandInPerson* stand_in(const std::string& team, Vector2 at) {
        return place<StandInPerson>("tests/stand_in_person", at, [&](StandInPerson& p) { p.team = team; });
    }

    /// The nodes of scene `name` in the field now.
    std::vector<engine::Node*> of_scene(const std::string& name) const {
        std::vector<engine::Node*> found;
        for (engine::Node* child : field->get_children())
            if (child->get_scene_file_path() == name && !child->is_queued_for_deletion())
                found.push_back(child);
        return found;
    }
    size_t count_of(const std::string& name) const { return of_scene(name).size(); }

    /// Runs `frames` frames, noting the id of every node of scene `name` in the field meanwhile.
    void step_noting(int frames, const std::string& name, std::set<uint64_t>& seen) {
        for (int i = 0; i < frames; ++i) {
            step();
            for (engine::Node* n : of_scene(name))
                seen.insert(n->get_instance_id().value);
        }
    }
};

}  // namespace game::testing

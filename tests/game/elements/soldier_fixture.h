#pragma once

// Dynamic soldiers on flat ground: the project's services, a fresh user data directory and an
// audio server per test, a level with a floor and helpers to place soldiers and read their state.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_server.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/static_body_2d.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/resources.h"
#include "game/elements/dynamic_soldier.h"
#include "game/script/state_soldier.h"
#include "game/script/units.h"
#include "game/states_soldier/state_machine_soldier.h"
#include "tests/game/user_dir_fixture.h"

namespace game::testing {

using engine::testing::SignalRecorder;

class SoldierTest : public UserDirTest {
protected:
    std::unique_ptr<engine::AudioServer> audio_server;
    engine::Node2D* level = nullptr;

    void SetUp() override {
        UserDirTest::SetUp();
        audio_server = std::make_unique<engine::AudioServer>(tree(), true);
        ASSERT_TRUE(tree().load_project(engine::resources::path_of("project", ".json")));
        level = new engine::Node2D();
        level->set_name("level");
        tree().set_current_scene(level);
        root()->add_child(level);
        add_floor(-6000, 6000);
    }

    void TearDown() override {
        audio_server.reset();
        UserDirTest::TearDown();
    }

    /// A floor (terrain) from `left` to `right` with its top at y = 0.
    void add_floor(double left, double right) { add_block(left, 0, right, 400); }

    /// A terrain block: a wall between a soldier and what it looks at, or a floor.
    engine::StaticBody2D* add_block(double left, double top, double right, double bottom) {
        auto* block = new engine::StaticBody2D();
        block->set_collision_layer(1);
        block->set_collision_mask(0);
        auto* shape = new engine::CollisionShape2D();
        shape->shape = "rectangle";
        shape->size = engine::Vector2(right - left, bottom - top);
        shape->position = engine::Vector2((left + right) / 2, (top + bottom) / 2);
        block->add_child(shape);
        level->add_child(block);
        return block;
    }

    /// A new soldier at `x` on the floor; `before_start` may change its settings before it enters
    /// the level. Its first frame has not run yet.
    template <class F>
    DynamicSoldier* spawn(double x, const std::string& team, F&& before_start) {
        auto* soldier = dynamic_cast<DynamicSoldier*>(engine::instantiate_scene("elements/dynamic_soldier"));
        EXPECT_NE(soldier, nullptr);
        if (!soldier)
            return nullptr;
        soldier->position = engine::Vector2(x, 0);
        soldier->team = team;
        before_start(*soldier);
        level->add_child(soldier);
        return soldier;
    }
    DynamicSoldier* spawn(double x = 0, const std::string& team = "ally") {
        return spawn(x, team, [](DynamicSoldier&) {});
    }
    /// A soldier whose start-up decisions are over: it stands.
    DynamicSoldier* settled(double x = 0, const std::string& team = "ally") {
        DynamicSoldier* soldier = spawn(x, team);
        step(3);
        return soldier;
    }

    /// A bare point in the level: an objective, an enemy, a target.
    engine::Node2D* marker(engine::Vector2 at) {
        auto* m = new engine::Node2D();
        m->position = at;
        level->add_child(m);
        return m;
    }

    static std::string state_of(const DynamicSoldier* soldier) { return soldier->current_state_name(); }
    static SoldierState* current(const DynamicSoldier* soldier) {
        StateMachineSoldier* machine = soldier->machine();
        return machine ? machine->current_state.get() : nullptr;
    }
    static engine::Dictionary params_of(const DynamicSoldier* soldier) {
        SoldierState* state = current(soldier);
        return state ? state->params : engine::Dictionary();
    }
    static double target_of(const DynamicSoldier* soldier) {
        return params_of(soldier).get("target_position", engine::Variant(0.0)).as_float();
    }

    static engine::Dictionary dict(std::initializer_list<std::pair<const char*, engine::Variant>> entries) {
        engine::Dictionary d;
        for (const auto& [key, value] : entries)
            d.set(key, value);
        return d;
    }

    Units* units() { return Units::of(root()); }
};

}  // namespace game::testing

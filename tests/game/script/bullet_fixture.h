#pragma once

// A headless scene with the profile and the sound spawner, and small stand-ins for what bullets
// strike: people with six hit-part areas, corpses with six part bodies, small animals, props.

#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_server.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/static_body_2d.h"
#include "game/script/bullet.h"
#include "game/script/damageable.h"
#include "game/script/teams.h"
#include "tests/game/script/test_g_fixture.h"

namespace game::testing {

/// The root of a person or a corpse: counts the part operations that land on it.
class PersonDouble : public engine::Node2D {
    GCLASS(PersonDouble, engine::Node2D)
public:
    std::map<std::string, int> calls;

    void hit_head() { ++calls["hit_head"]; }
    void hit_body() { ++calls["hit_body"]; }
    void hit_leg_left() { ++calls["hit_leg_left"]; }
    void hit_leg_right() { ++calls["hit_leg_right"]; }
    void hit_shin_left() { ++calls["hit_shin_left"]; }
    void hit_shin_right() { ++calls["hit_shin_right"]; }
    void shot_head() { ++calls["shot_head"]; }
    void shot_body() { ++calls["shot_body"]; }
    void shot_leg_left() { ++calls["shot_leg_left"]; }
    void shot_leg_right() { ++calls["shot_leg_right"]; }
    void shot_shin_left() { ++calls["shot_shin_left"]; }
    void shot_shin_right() { ++calls["shot_shin_right"]; }

    static void bind(engine::Binder<PersonDouble>& b) {
        BIND_METHOD(b, hit_head);
        BIND_METHOD(b, hit_body);
        BIND_METHOD(b, hit_leg_left);
        BIND_METHOD(b, hit_leg_right);
        BIND_METHOD(b, hit_shin_left);
        BIND_METHOD(b, hit_shin_right);
        BIND_METHOD(b, shot_head);
        BIND_METHOD(b, shot_body);
        BIND_METHOD(b, shot_leg_left);
        BIND_METHOD(b, shot_leg_right);
        BIND_METHOD(b, shot_shin_left);
        BIND_METHOD(b, shot_shin_right);
    }
};

/// A small animal's body: counts `shot()`.
class CreatureDouble : public engine::StaticBody2D {
    GCLASS(CreatureDouble, engine::StaticBody2D)
public:
    int shots = 0;
    void shot() { ++shots; }
    static void bind(engine::Binder<CreatureDouble>& b) { BIND_METHOD(b, shot); }
};

/// A destructible prop's body: records the damage dealt to it.
class PropDouble : public engine::StaticBody2D {
    GCLASS(PropDouble, engine::StaticBody2D)
public:
    std::vector<double> damage_taken;
    void damage(double amount) { damage_taken.push_back(amount); }
    static void bind(engine::Binder<PropDouble>& b) { BIND_METHOD(b, damage); }
};

/// A current scene with the profile `g` and the sound spawner `audio` under the root.
class FieldTest : public ProfileTest {
protected:
    std::unique_ptr<engine::AudioServer> server;
    G* g = nullptr;
    engine::Node* scene = nullptr;

    void SetUp() override {
        ProfileTest::SetUp();
        server = std::make_unique<engine::AudioServer>(tree, true);
        g = start_services();
        add_service("audio", "script/audio");
        scene = enter_scene();
        console.clear();
    }

    void TearDown() override {
        server.reset();
        ProfileTest::TearDown();
    }

    /// Nodes of scene `path` directly under `parent`.
    static int children_of(const engine::Node* parent, const std::string& path) {
        int n = 0;
        for (engine::Node* child : parent->get_children())
            n += child->get_scene_file_path() == path ? 1 : 0;
        return n;
    }
    /// Sounds of scene `path` playing under the root.
    int sounds(const std::string& path) const { return children_of(tree.get_root(), path); }
};

class BulletTest : public FieldTest {
protected:
    static constexpr double PART_HEIGHT = 10.0;  // px: a person's parts stand one above the other
    static constexpr double PART_WIDTH = 6.0;    // px: as thin as a shin

    /// The height at which a person standing at y 0 has `part`.
    static double part_y(size_t part) { return double(part) * PART_HEIGHT * 1.5; }

    /// A body or area of kind T with one rectangle, on `layer`, in `groups`, under `parent`.
    template <class T>
    T* shaped(engine::Node* parent, engine::Vector2 at, engine::Vector2 size, std::initializer_list<const char*> groups,
              uint32_t layer = teams::bit(teams::LAYER_TERRAIN)) {
        auto* node = new T();
        node->position = at;
        node->set_collision_layer(layer);
        node->set_collision_mask(0);
        for (const char* group : groups)
            node->add_to_group(group);
        auto* shape = new engine::CollisionShape2D();
        shape->size = size;
        node->add_child(shape);
        parent->add_child(node);
        return node;
    }

    /// A live person of `team` at x with its six hit-part areas stacked at part_y.
    PersonDouble* person(const std::string& team, double x) {
        auto* root = new PersonDouble();
        root->position = engine::Vector2(x, 0);
        root->add_to_group("main_body");
        scene->add_child(root);
        for (size_t i = 0; i < BODY_PARTS.size(); ++i) {
            const std::string part = BODY_PARTS[i];
            auto* area = shaped<engine::Area2D>(root, {0, part_y(i)}, {PART_WIDTH, PART_HEIGHT},
                                                {"shootable", ("part_" + part).c_str()}, 0);
            area->set_name("area_" + part);
            teams::apply_team(*area, teams::Role::FIGHTER_PARTS, team);
        }
        return root;
    }

    /// A corpse at x: six part bodies on the corpse layer.
    PersonDouble* corpse(double x) {
        auto* root = new PersonDouble();
        root->position = engine::Vector2(x, 0);
        root->add_to_group("main_body");
        scene->add_child(root);
        for (size_t i = 0; i < BODY_PARTS.size(); ++i)
            shaped<engine::StaticBody2D>(root, {0, part_y(i)}, {PART_WIDTH, PART_HEIGHT},
                                         {"shootable", ("part_" + std::string(BODY_PARTS[i])).c_str()},
                                         teams::bit(teams::LAYER_CORPSE_PARTS));
        return root;
    }

    /// A wall as thin as `width` from y -100 to 100 at x.
    template <class T>
    T* wall(double x, std::initializer_list<const char*> groups, double width = 4.0) {
        return shaped<T>(scene, {x, 0}, {width, 200}, groups);
    }

    /// Fires a bullet of `kind` ("light", "heavy", "shell") rightwards from `from` at full speed,
    /// so that from x -100 its third step spans x -13 to 30.
    Bullet* fire(const std::string& kind, const std::string& team, engine::Vector2 from, int power = 1) {
        auto* bullet = dynamic_cast<Bullet*>(launch_bullet(scene, "elements/bullet_" + kind, {team, power, from, 0.0}));
        EXPECT_TRUE(bullet) << kind;
        if (bullet)
            bullet->speed = Bullet::MAX_SPEED;
        return bullet;
    }

    /// Steps until `bullet` is gone (at most `frames` frames); whether it went.
    bool run_out(Bullet* bullet, int frames = 40) {
        engine::Handle<Bullet> handle(bullet);
        for (int i = 0; i < frames && handle.get(); ++i)
            step_frames(1);
        return !handle.get();
    }

    /// Dust clouds in the current scene.
    std::vector<engine::Node*> dust() const {
        std::vector<engine::Node*> found;
        for (engine::Node* child : tree.get_current_scene()->get_children())
            if (child->get_scene_file_path() == "elements/dust")
                found.push_back(child);
        return found;
    }

};

}  // namespace game::testing

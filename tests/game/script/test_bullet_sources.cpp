// What fires bullets besides the firearm: the pellet burst and the scripted emitter.

#include <set>

#include "engine/core/math.h"
#include "engine/scene/packed_scene.h"
#include "game/elements/bullet_adder.h"
#include "game/elements/shotgun_projectile.h"
#include "tests/game/script/bullet_fixture.h"

namespace game::testing {
namespace {

// Places a pellet burst or an emitter, triggers it and inspects the bullets that turn up under the
// root of the tree. place sets position and rotation but leaves the node outside the tree, so a
// test can still set its fields before add_child. The burst goes off by itself one frame after
// entering, while the emitter fires only when add_bullet is called.
class BulletSourceTest : public FieldTest {
protected:
    // Searches the direct children of the root and not those of scene, because that is where the
    // bullets are added.
    std::vector<Bullet*> bullets() const {
        std::vector<Bullet*> found;
        for (engine::Node* child : tree.get_root()->get_children())
            if (auto* b = dynamic_cast<Bullet*>(child))
                found.push_back(b);
        return found;
    }

    template <class T>
    T* place(const std::string& name, engine::Vector2 at, double rotation) {
        auto* node = dynamic_cast<T*>(engine::instantiate_scene(name));
        EXPECT_TRUE(node) << name;
        node->position = at;
        node->rotation = rotation;
        return node;
    }
};

TEST_F(BulletSourceTest, BurstFansItsPelletsByTheirCountAndPopsOneFrameLater) {
    struct Case {
        int pellets;
        double half_fan;  // degrees
    } cases[] = {{5, 20.0}, {10, 0.0}, {15, 20.0}};
    // Bursts of 5 and 15 may spread up to 20 degrees to either side, while one of 10 sends its
    // pellets along a single line.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pellets) + " pellets");
        scene = enter_scene();
        auto* burst = place<ShotgunProjectile>("elements/shotgun_projectile", {50, 60}, 0.3);
        burst->pellet_count = c.pellets;
        burst->team = "foe";
        scene->add_child(burst);
        EXPECT_EQ(children_of(scene, "elements/sound_pop_light"), 0);
        step_frames(1);
        EXPECT_EQ(children_of(scene, "elements/sound_pop_light"), 1);
        const std::vector<Bullet*> pellets = bullets();
        // An exact count also shows that no pellet of the previous case outlived the change of
        // scene.
        ASSERT_EQ(pellets.size(), size_t(c.pellets));
        std::set<double> turns;
        for (Bullet* pellet : pellets) {
            EXPECT_EQ(pellet->get_scene_file_path(), "elements/bullet_shell");
            EXPECT_EQ(pellet->team, "foe");
            EXPECT_TRUE(pellet->get_collision_layer_value(21));
            EXPECT_EQ(pellet->get_global_position(), engine::Vector2(50, 60));
            // The burst's own 0.3 rad is taken off first, so a pellet flying straight ahead gives
            // 0.
            const double turn = engine::rad_to_deg(pellet->rotation - 0.3);
            EXPECT_LE(std::abs(turn), c.half_fan + 1e-9);
            turns.insert(turn);
        }
        // The set keeps only distinct angles: one value when there is no fan, more than one when
        // there is.
        EXPECT_EQ(turns.size() > 1, c.half_fan > 0);
        EXPECT_EQ(children_of(scene, "elements/shotgun_projectile"), 1);  // it stays
    }
}

TEST_F(BulletSourceTest, EmitterFiresItsTypeWithItsTeamAndPowerAlongItsRotation) {
    auto* adder = place<BulletAdder>("elements/bullet_adder", {-30, 10}, 1.1);
    adder->team = "foe";
    adder->penetrating_power = 3;
    adder->bullet_type = "light";
    scene->add_child(adder);
    // Called by name, so the binding of the method is covered too. The other tests call it
    // directly.
    adder->call("add_bullet");
    const std::vector<Bullet*> fired = bullets();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0]->get_scene_file_path(), "elements/bullet_light");
    EXPECT_EQ(fired[0]->team, "foe");
    EXPECT_EQ(fired[0]->penetrating_power, 3);
    EXPECT_EQ(fired[0]->get_global_position(), engine::Vector2(-30, 10));
    EXPECT_DOUBLE_EQ(fired[0]->rotation, 1.1);
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(BulletSourceTest, EmitterSpreadsWithinItsShareOfNinetyDegrees) {
    auto* adder = place<BulletAdder>("elements/bullet_adder", {0, 0}, 0.0);
    adder->spread = 50.0;
    scene->add_child(adder);
    for (int i = 0; i < 20; ++i)
        adder->add_bullet();
    for (Bullet* b : bullets()) {
        // A spread of 50 is half of 90 degrees, hence at most 45 to either side.
        EXPECT_LE(std::abs(engine::rad_to_deg(b->rotation)), 45.0 + 1e-9);
        // Neither the type nor the team was set here, so heavy and ally are the emitter's own
        // defaults.
        EXPECT_EQ(b->get_scene_file_path(), "elements/bullet_heavy");
        EXPECT_EQ(b->team, "ally");
    }
}

TEST_F(BulletSourceTest, EmitterWithoutSuchABulletFiresNothing) {
    // The second entry checks that the type is not followed as a path to a bullet that does exist.
    for (const char* type : {"cannon", "../bullet_light", ""}) {
        auto* adder = place<BulletAdder>("elements/bullet_adder", {0, 0}, 0.0);
        adder->bullet_type = type;
        scene->add_child(adder);
        adder->add_bullet();
    }
    EXPECT_TRUE(bullets().empty());
    // One line for each of the three emitters.
    EXPECT_EQ(console.lines().size(), 3u);
}

}  // namespace
}  // namespace game::testing

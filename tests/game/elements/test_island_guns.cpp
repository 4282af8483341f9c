// Shore batteries: every volley at each timeout, waits of 2 to 4 s, a wait drawn at nothing or
// less taking one physics step, turrets that keep their angles, and a volley that ends with its
// battery.

#include "engine/core/rng.h"
#include "engine/scene/timer.h"
#include "tests/game/elements/naval_fixture.h"

namespace game::testing {
namespace {

class IslandGunsTest : public NavalTest {
protected:
    /// A battery at `at` whose turrets stand beside it and are listed by path, one per calibre.
    template <class F>
    IslandGuns* battery(const std::string& name, Vector2 at, F&& before) {
        return place<IslandGuns>("elements/island_guns", at, [&](IslandGuns& b) {
            b.set_name(name);
            const char* names[] = {"small", "medium", "large"};
            engine::Array* lists[] = {&b.guns_small, &b.guns_medium, &b.guns_large};
            for (int i = 0; i < 3; ++i) {
                turret(at + Vector2(60.0 * i, -50), "explosive",
                       [&](VesselGun& g) { g.set_name(std::string(b.get_name()) + "_" + names[i]); });
                lists[i]->push_back(engine::NodePath(std::string("../") + b.get_name() + "_" + names[i]));
            }
            before(b);
        });
    }
    std::vector<VesselGun*> guns_beside(const IslandGuns& b) {
        std::vector<VesselGun*> guns;
        for (const char* calibre : {"_small", "_medium", "_large"})
            guns.push_back(field->get_node_as<VesselGun>(std::string(b.get_name()) + calibre));
        return guns;
    }
};

TEST_F(IslandGunsTest, TheBatteryFiresEveryVolleyAtEachTimeout) {
    IslandGuns* b = battery("battery", {0, -300}, [](IslandGuns& x) { x.team = "foe"; });
    step();
    const std::vector<VesselGun*> guns = guns_beside(*b);
    for (VesselGun* gun : guns) {
        EXPECT_EQ(gun->team, "foe");
        EXPECT_TRUE(gun->ready_to_fire);
    }
    step_seconds(3.0 + 1.05);  // the first wait, then the longest pause of a volley
    for (VesselGun* gun : guns)
        EXPECT_FALSE(gun->ready_to_fire);
    for (VesselGun* gun : guns)
        EXPECT_EQ(gun->barrel_angle(), 0.0);  // it never aims
}

// Over seeded runs every wait after the first lies within 3 ± 1 s.
TEST_F(IslandGunsTest, TheWaitsLieWithinTwoAndFourSeconds) {
    double shortest = 10, longest = 0;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        engine::rng().seed(seed);
        IslandGuns* b = battery("battery_" + std::to_string(seed), {0, -300}, [](IslandGuns&) {});
        auto* timer = b->get_node_as<engine::Timer>("timer");
        step();
        EXPECT_NEAR(timer->get_time_left(), 3.0, 0.02);
        for (int shot = 0; shot < 4; ++shot) {
            // Frame by frame until the timer starts anew: what it then holds is the new wait.
            double left = timer->get_time_left();
            for (step(); timer->get_time_left() < left; step())
                left = timer->get_time_left();
            shortest = std::min(shortest, timer->get_time_left());
            longest = std::max(longest, timer->get_time_left());
        }
        b->queue_free();
        step();
    }
    EXPECT_GE(shortest, 2.0 - 1e-6);
    EXPECT_LE(longest, 4.0 + 1e-6);
    EXPECT_LT(shortest, 2.6);
    EXPECT_GT(longest, 3.4);
}

TEST_F(IslandGunsTest, AWaitDrawnAtNothingOrLessTakesOnePhysicsStep) {
    IslandGuns* b = battery("battery", {0, -300}, [](IslandGuns& x) {
        x.fire_interval = -0.5;
        x.fire_interval_variance = 0.0;
    });
    auto* timer = b->get_node_as<engine::Timer>("timer");
    step();
    int timeouts = 0;
    timer->connect("timeout", engine::Callable(field, [&](const engine::Array&) -> engine::Variant {
                       ++timeouts;
                       return {};
                   }));
    step(10);
    EXPECT_EQ(timeouts, 10);
}

TEST_F(IslandGunsTest, AVolleyEndsWhenItsBatteryIsFreed) {
    IslandGuns* b = battery("battery", {0, -300}, [](IslandGuns&) {});
    step();
    const std::vector<VesselGun*> guns = guns_beside(*b);
    b->fire_large();  // the first pause is at least 0.05 s
    b->queue_free();
    step_seconds(2.0);
    for (VesselGun* gun : guns)
        EXPECT_TRUE(gun->ready_to_fire);
}

}  // namespace
}  // namespace game::testing

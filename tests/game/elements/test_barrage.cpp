// The barrage: runs of a number of shells or until a ceasefire, a random point by its shape, what
// each shell is given, and the pool of sounds.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_stream_player_2d.h"
#include "engine/core/math.h"
#include "engine/physics/collision_shape_2d.h"
#include "game/elements/artillery_shell.h"
#include "game/elements/barrage.h"
#include "tests/game/elements/artillery_fixture.h"

namespace game::testing {
namespace {

class BarrageTest : public ArtilleryTest {
protected:
    /// A barrage high above the field, raining downwards, changed by `before`.
    template <class F>
    Barrage* barrage(F&& before) {
        return place<Barrage>("elements/barrage", {0, -5000}, [&](Barrage& b) {
            b.rotation = engine::PI / 2;
            b.sfx_chance = 0.0;
            before(b);
        });
    }
    size_t shells() const { return count_of(SHELL); }
};

TEST_F(BarrageTest, ARunFiresItsQuantityAPauseApartAndASecondFireStartsAnother) {
    Barrage* b = barrage([](Barrage& k) { k.quantity = 3; });
    step();
    std::vector<int> fired_at;
    b->fire();
    for (int frame = 1; frame <= 40; ++frame) {
        const size_t before = shells();
        if (frame == 3)
            b->fire();  // ignored: a run is going
        step();
        if (shells() > before)
            fired_at.push_back(frame);
    }
    // The first wait counts from the call, between two frames.
    EXPECT_EQ(fired_at, (std::vector<int>{1, 6, 12}));
    EXPECT_FALSE(b->firing);
    b->fire();
    step(20);
    EXPECT_EQ(shells(), 6u);
    EXPECT_EQ(b->fired, 3);
}

TEST_F(BarrageTest, WithoutAQuantityItFiresUntilTheCeasefire) {
    struct Case {
        double delay;
        size_t in_a_second;
    };
    // One at the call, then one a pause apart; with no pause, one every frame (and the first
    // frame's wait ends in that same frame, since the call came before it).
    for (const Case& c : {Case{0.1, 11}, Case{0.0, 61}}) {
        SCOPED_TRACE(c.delay);
        Barrage* b = barrage([&](Barrage& k) { k.fire_delay = c.delay; });
        step();
        b->fire();
        step(60);
        EXPECT_EQ(shells(), c.in_a_second);
        b->ceasefire();
        step(30);
        EXPECT_EQ(shells(), c.in_a_second);
        EXPECT_FALSE(b->firing);
        for (engine::Node* n : of_scene(SHELL))
            n->queue_free();
        b->queue_free();
        step();
    }
}

TEST_F(BarrageTest, AutoStartsAtStart) {
    Barrage* b = barrage([](Barrage& k) {
        k.start_mode = Barrage::AUTO;
        k.quantity = 2;
    });
    step(10);
    EXPECT_EQ(shells(), 2u);
    EXPECT_EQ(b->fired, 2);
}

TEST_F(BarrageTest, ShellsAppearAtRandomPointsOfTheShape) {
    struct Case {
        const char* shape;
        Vector2 at, size;
        double radius, height;
        Vector2 lo, hi;  // the bounds of the points
    };
    const Case cases[] = {
        {"rectangle", {50, 0}, {200, 40}, 0, 0, {-50, -20}, {150, 20}},
        {"capsule", {0, 10}, {}, 30, 100, {-30, -40}, {30, 60}},
        {"circle", {7, -3}, {}, 25, 0, {7, -3}, {7, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        Barrage* b = barrage([&](Barrage& k) {
            auto* col = k.get_node_as<engine::CollisionShape2D>("col");
            col->shape = c.shape;
            col->position = c.at;
            col->size = c.size;
            col->radius = c.radius;
            col->height = c.height;
        });
        Vector2 lo(1e9, 1e9), hi(-1e9, -1e9);
        for (int i = 0; i < 400; ++i) {
            const Vector2 p = b->random_point();
            lo = Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
            hi = Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
        }
        EXPECT_GE(lo.x, c.lo.x);
        EXPECT_GE(lo.y, c.lo.y);
        EXPECT_LE(hi.x, c.hi.x);
        EXPECT_LE(hi.y, c.hi.y);
        // Spread over the whole of it.
        EXPECT_NEAR(lo.x, c.lo.x, (c.hi.x - c.lo.x) * 0.05 + 1e-9);
        EXPECT_NEAR(hi.y, c.hi.y, (c.hi.y - c.lo.y) * 0.05 + 1e-9);
        b->queue_free();
        step();
    }
}

TEST_F(BarrageTest, EachShellTakesTheTeamThePictureAndAHeadingWithinTheVariance) {
    Barrage* b = barrage([](Barrage& k) {
        k.team = "foe";
        k.texture = "disc";
        k.rotation_variance = 10.0;
        k.quantity = 20;
        k.fire_delay = 0.0;
    });
    step();
    b->fire();
    step(25);
    const auto made = of_scene(SHELL);
    ASSERT_EQ(made.size(), 20u);
    double widest = 0.0;
    for (engine::Node* n : made) {
        auto* shell = dynamic_cast<ArtilleryShell*>(n);
        EXPECT_EQ(shell->team, "foe");
        EXPECT_EQ(shell->texture, "disc");
        const double off = engine::rad_to_deg(std::remainder(shell->get_global_rotation() - engine::PI / 2, 2 * engine::PI));
        EXPECT_LE(std::abs(off), 10.0);
        widest = std::max(widest, std::abs(off));
        // The shape stands across the heading: turned down, its 600 units lie along x.
        EXPECT_LE(std::abs(shell->get_global_position().x), 300.0 + 800.0 / 60 * 25);
    }
    EXPECT_GT(widest, 5.0);
}

TEST_F(BarrageTest, ShellsAreHeardThroughTheFirstFreePlayerOfThePool) {
    struct Case {
        double chance;
        int heard;  // of the first four shells, with three players that outlast them
    };
    for (const Case& c : {Case{1.0, 3}, Case{0.0, 0}}) {
        SCOPED_TRACE(c.chance);
        Barrage* b = barrage([&](Barrage& k) {
            k.sfx_chance = c.chance;
            k.quantity = 4;
            k.fire_delay = 0.0;
        });
        step();
        b->fire();
        step(5);
        int playing = 0;
        for (const char* name : {"sfx_1", "sfx_2", "sfx_3"})
            playing += b->get_node_as<engine::AudioStreamPlayer2D>(name)->is_playing();
        EXPECT_EQ(playing, c.heard);
        if (c.heard) {
            EXPECT_NE(b->get_node_as<engine::Node2D>("sfx_1")->get_global_position(), b->get_global_position())
                << "moved to its shell";
        }
        b->queue_free();
        step();
    }
}

}  // namespace
}  // namespace game::testing

// The smoke puff: its flight, swelling and fade, its embers and the cap on live puffs.

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/cpu_particles_2d.h"
#include "engine/scene/packed_scene.h"
#include "game/elements/muzzle_smoke.h"
#include "tests/game/script/test_firearm_fixture.h"

namespace game::testing {
namespace {

// Puffs come from the real scene and live through the phases move, expand and fade before they
// remove themselves. The helpers split that work: puff builds one and applies its settings before
// it enters the tree, and run_out steps it to its end and records what it showed. Tests shorten
// fade_lifetime where the full 8 s fade is not the point.
class MuzzleSmokeTest : public FirearmTest {
protected:
    /// A puff of the real scene at `at`, turned by `turn`, with settings changed before it starts.
    MuzzleSmoke* puff(const engine::Dictionary& settings = {}, engine::Vector2 at = {}, double turn = 0.0) {
        auto* smoke = dynamic_cast<MuzzleSmoke*>(engine::instantiate_scene("elements/muzzle_smoke"));
        EXPECT_TRUE(smoke);
        smoke->position = at;
        smoke->rotation = turn;
        for (const auto& [key, value] : settings)
            smoke->set(key.to_string(), value);
        return add(smoke);
    }

    // What a puff showed over its life. The last values come from the last frame in which it still
    // existed.
    struct Trace {
        std::vector<std::string> phases;  // each phase once, in order
        double greatest_alpha = 0, last_alpha = 0, last_radius = 0;
        int frames = 0;
        bool removed = false;
    };

    // Stops when the puff is gone or the frames run out; removed tells which. Values are read
    // before each step, because the puff may free itself during it. That is also why a handle is
    // used here and not the bare pointer.
    Trace run_out(MuzzleSmoke* smoke, int max_frames) {
        Trace trace;
        engine::Handle<MuzzleSmoke> alive(smoke);
        for (; trace.frames < max_frames && alive.get(); ++trace.frames) {
            if (trace.phases.empty() || trace.phases.back() != alive->phase)
                trace.phases.push_back(alive->phase);
            trace.greatest_alpha = std::max(trace.greatest_alpha, alive->alpha_mult());
            trace.last_alpha = alive->alpha_mult();
            trace.last_radius = alive->current_radius();
            step();
        }
        trace.removed = !alive.get();
        return trace;
    }
};

TEST_F(MuzzleSmokeTest, FliesSwellsFadesAndGoesWithinItsPhaseTimes) {
    MuzzleSmoke* smoke = puff({}, {0, 0}, 0.0);
    // One second lies well inside the flight, so the radius must still be the starting one.
    step_seconds(1.0);
    EXPECT_GT(smoke->position.x, 100) << "shot out along the muzzle";
    EXPECT_LT(smoke->position.y, -20) << "and rising";
    EXPECT_DOUBLE_EQ(smoke->current_radius(), smoke->start_radius_uv);

    // Flight 2 to 2.5 s, swelling about 0.5 s, fade 8 s.
    Trace trace = run_out(smoke, 60 * 12);
    EXPECT_EQ(trace.phases, (std::vector<std::string>{"move", "expand", "fade"}));
    EXPECT_TRUE(trace.removed);
    // The second already stepped is added back. The limits come to 10.4 and 11.2 s, and the 12 s
    // given to run_out lie beyond them.
    const double lived = 1.0 + trace.frames / 60.0;
    EXPECT_GT(lived, 2.0 + 0.4 + 8.0);
    EXPECT_LT(lived, 2.5 + 0.7 + 8.0);
    // The target is about 0.488. The tolerance allows for the last reading being taken shortly
    // before the end.
    EXPECT_NEAR(trace.last_radius, 1000.0 / 1024 * 0.5, 0.02) << "it grows toward its fade radius";
}

TEST_F(MuzzleSmokeTest, NeverMoreOpaqueThanItsOpacityAndFadesToNothing) {
    Trace trace = run_out(puff({{"initial_alpha", 0.1}, {"fade_lifetime", 1.0}}), 60 * 6);
    ASSERT_TRUE(trace.removed);
    EXPECT_LE(trace.greatest_alpha, 0.1 + 1e-12);
    EXPECT_LT(trace.last_alpha, 0.01);
}

// Embers need particles switched on and a device that is not mobile. The two settings are written
// before each puff is made, and the result is read right after.
TEST_F(MuzzleSmokeTest, EmbersOnlyWithParticlesOnAwayFromPhones) {
    struct Case {
        bool particles, mobile, embers;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    for (const Case& c : cases) {
        g->particles = c.particles;
        g->is_mobile = c.mobile;
        MuzzleSmoke* smoke = puff({{"fade_lifetime", 1.0}});
        EXPECT_EQ(smoke->embers_emitting(), c.embers) << c.particles << c.mobile;
        EXPECT_TRUE(run_out(smoke, 60 * 5).removed) << "the puff runs its course all the same";
    }
}

TEST_F(MuzzleSmokeTest, EmbersStopPartWayThroughTheFade) {
    MuzzleSmoke* smoke = puff({{"fade_lifetime", 2.0}});
    step_seconds(2.8);
    EXPECT_EQ(smoke->phase, "fade");
    EXPECT_TRUE(smoke->embers_emitting());
    // Brings the age to 4.3 s. By the shortest phase times a puff with this fade lasts 2.0 + 0.4 +
    // 2.0 = 4.4 s, so the pointer is still live.
    step_seconds(1.5);
    EXPECT_FALSE(smoke->embers_emitting());
}

TEST_F(MuzzleSmokeTest, EmbersStopInTheFrameThePuffStopsThem) {
    MuzzleSmoke* smoke = puff({{"fade_lifetime", 2.0}});
    auto* ember = smoke->get_node_as<engine::CPUParticles2D>("ember");
    ASSERT_TRUE(ember);
    ember->amount = 600;  // some are born in every frame while it emits
    while (smoke->embers_emitting())
        step();
    // none was born in the frame it stopped: the youngest are gone a lifetime after it
    int frames = 0;
    // Counts how long the remaining embers last. One born in the very frame of the stop would live
    // a frame longer than the limit below allows.
    for (; ember->get_live_count() > 0 && frames < 60; ++frames)
        step();
    EXPECT_LE(frames, std::lround(ember->lifetime * 60));
}

// Zero and negative times must still lead through to removal, and the radius and opacity must stay
// finite, since a division by zero would show up as infinity or NaN.
TEST_F(MuzzleSmokeTest, ZeroTimesAndAMissingTextureNeitherDivideByZeroNorLinger) {
    engine::Dictionary cases[] = {
        {{"lifetime", 0.0}},
        {{"fade_lifetime", 0.0}},
        {{"lifetime", -1.0}, {"fade_lifetime", -3.0}},
        {{"update_every_n_frames", 0}},
    };
    for (const engine::Dictionary& settings : cases) {
        Trace trace = run_out(puff(settings), 60 * 12);
        EXPECT_TRUE(trace.removed) << engine::Variant(settings).to_string();
        EXPECT_TRUE(std::isfinite(trace.last_radius) && std::isfinite(trace.last_alpha));
    }
    MuzzleSmoke* bare = puff();
    bare->get_node("sprite")->set("texture", "");  // as a scene without its picture would be
    // The first puff loses its texture after it was added, this one before, so its start-up
    // already runs without a picture.
    auto* fresh = dynamic_cast<MuzzleSmoke*>(engine::instantiate_scene("elements/muzzle_smoke"));
    fresh->get_node("sprite")->set("texture", "");
    Trace trace = run_out(add(fresh), 60 * 12);
    EXPECT_TRUE(trace.removed);
    EXPECT_TRUE(std::isfinite(trace.last_radius));
    EXPECT_TRUE(lines().empty());
}

// The puffs themselves are counted against the cap: with 4 alive a cap of 5 leaves room, with 5 it
// does not. Without a tree there is nothing to count and the answer is yes.
TEST_F(MuzzleSmokeTest, CanSpawnWhileFewerThanTheCapExist) {
    MuzzleSmoke* first = puff();
    for (int i = 1; i < 4; ++i)
        puff();
    EXPECT_TRUE(first->can_spawn(5));
    puff();
    EXPECT_FALSE(first->can_spawn(5));
    EXPECT_TRUE(first->can_spawn(90));
    EXPECT_TRUE(MuzzleSmoke::can_spawn_in(nullptr, 5));
}

}  // namespace
}  // namespace game::testing

/*
 * Runs a particle emitter in the off-screen render tree and checks it in two ways: by its live
 * count and by the pixels it lights. Each test starts from the same burst() and changes only the
 * fields it is about. Pixel checks read the picture kept by the last frame(), so a plain step()
 * must be followed by a frame() before looking.
 */
#include <gtest/gtest.h>

#include "engine/render/cpu_particles_2d.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::testing {
namespace {

class ParticlesTest : public RenderTest {
protected:
    void TearDown() override {
        // One test ends with particles switched off, so the switch goes back on here for whatever
        // runs next.
        set_particles_enabled(true);
        RenderTest::TearDown();
    }
    CPUParticles2D* burst() {
        auto* p = add(new CPUParticles2D());
        p->position = {640, 360};
        p->amount = 20;
        p->lifetime = 0.5;
        p->one_shot = true;
        p->explosiveness = 1.0;
        p->gravity = {0, 0};
        p->initial_velocity_min = p->initial_velocity_max = 100;
        p->direction = {1, 0};
        p->spread = 10;
        p->scale_amount_min = p->scale_amount_max = 4;
        return p;
    }
    // Counts over a window around the emitter at (640, 360); the background is black, so red above
    // 0.1 means a particle.
    int lit_pixels() {
        int n = 0;
        for (int y = 300; y < 420; ++y)
            for (int x = 600; x < 760; ++x)
                if (pixel(x, y).r > 0.1) ++n;
        return n;
    }
};

TEST_F(ParticlesTest, OneShotBurstFliesAlongItsDirectionThenFinishes) {
    CPUParticles2D* p = burst();
    SignalRecorder finished(p, "finished");
    frame();
    EXPECT_EQ(p->get_live_count(), 20);
    EXPECT_GT(lit_pixels(), 0);
    step(5);
    frame();
    bool right_of_emitter = true;
    for (int y = 300; y < 420; ++y)
        for (int x = 600; x < 640; ++x) right_of_emitter = right_of_emitter && pixel(x, y).r < 0.1;
    EXPECT_TRUE(right_of_emitter);
    // Outlasts the 0.5 s lifetime; the further second below shows that the signal does not repeat.
    step_seconds(0.6);
    EXPECT_EQ(p->get_live_count(), 0);
    EXPECT_EQ(finished.count(), 1u);
    EXPECT_FALSE(p->is_emitting());
    step_seconds(1.0);
    EXPECT_EQ(finished.count(), 1u);
}

TEST_F(ParticlesTest, ContinuousEmitterSpreadsItsAmountOverTheLifetime) {
    CPUParticles2D* p = burst();
    p->one_shot = false;
    p->explosiveness = 0.0;
    p->lifetime = 1.0;
    step_seconds(0.5);
    // 20 particles spread over 1 s leave about 10 born by half time. Later, births and deaths
    // balance at about 20.
    EXPECT_NEAR(p->get_live_count(), 10, 1);
    step_seconds(2.0);
    EXPECT_NEAR(p->get_live_count(), 20, 1);
}

TEST_F(ParticlesTest, ParticlesSwitchedOffEmitNothingButOneShotsStillFinish) {
    set_particles_enabled(false);
    CPUParticles2D* p = burst();
    SignalRecorder finished(p, "finished");
    frame();
    EXPECT_EQ(p->get_live_count(), 0);
    EXPECT_EQ(lit_pixels(), 0);
    step_seconds(0.6);
    EXPECT_EQ(finished.count(), 1u);

    set_particles_enabled(true);
    p->restart();
    step();
    EXPECT_EQ(p->get_live_count(), 20);
    set_particles_enabled(false);
    frame();
    EXPECT_EQ(p->get_live_count(), 0);  // the ones in flight go too
    EXPECT_EQ(lit_pixels(), 0);
}

TEST_F(ParticlesTest, ScaleCurveAndColourRampChangeParticlesOverTheirLife) {
    CPUParticles2D* p = burst();
    // Without speed the particles stay stacked on the emitter, so fixed pixels can be sampled.
    p->initial_velocity_min = p->initial_velocity_max = 0;
    p->scale_amount_curve = {1.0, 0.0};
    p->color_ramp = {Color(1, 0, 0), Color(0, 0, 1)};
    p->lifetime = 1.0;
    p->scale_amount_min = p->scale_amount_max = 8;
    frame();
    // An 8 px particle reaches 4 px from its centre and covers x 642; at half life it reaches only
    // 2 px and no longer does.
    EXPECT_GT(pixel(642, 360).r, 0.9);
    step_seconds(0.5);
    frame();
    const Color middle = pixel(640, 360);
    EXPECT_NEAR(middle.r, 0.5, 0.1);
    EXPECT_NEAR(middle.b, 0.5, 0.1);
    EXPECT_TRUE(near_color(pixel(642, 360), Color(0, 0, 0)));  // shrunk from 8 px to about 4
}

}  // namespace
}  // namespace engine::testing

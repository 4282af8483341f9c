/*
 * Plays short synthetic streams through a Mixer and checks timing and loudness separately.
 * `advance` moves the voices on by a time step and returns the ids that ended in it, while
 * `render` fills an interleaved stereo buffer whose samples show the gain. Expected values follow
 * from stream length, pitch and decibels, so no sound device is needed.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr double FRAME = 1.0 / 60.0;

StreamRef constant_stream(double seconds, float value = 0.5f, bool loop = false) {
    auto s = std::make_shared<AudioStream>();
    // Adding 0.5 rounds to the nearest sample; plain truncation could lose one when the product
    // falls just below a whole number.
    s->samples.assign(size_t(seconds * MIX_RATE + 0.5), value);
    s->loop = loop;
    return s;
}

// Steps whole frames until the voice ends; returns the frame count, or -1 past `limit`.
int frames_until_finished(Mixer& mixer, Mixer::VoiceId id, int limit = 10000) {
    for (int frame = 1; frame <= limit; ++frame) {
        // `advance` names a finished voice only in the step where it ends, so each result has to
        // be searched before the next call.
        auto done = mixer.advance(FRAME);
        if (std::find(done.begin(), done.end(), id) != done.end())
            return frame;
    }
    return -1;
}

// Samples alternate left and right, so the last left one sits two from the end: index 510 for 256
// frames.
float left_peak(Mixer& mixer, int frames = 256) {
    std::vector<float> out(size_t(frames) * 2);
    mixer.render(out.data(), frames);
    return out[out.size() - 2];  // the end of the buffer: the gain ramp has arrived
}

TEST(Mixer, VoiceEndsWhenLengthOverPitchHasElapsed) {
    struct Case { double seconds, pitch, from; int frames; };
    // The expected count is (seconds - from) / pitch * 60: 0.1 s at pitch 0.5 lasts 0.2 s, which
    // is 12 frames.
    const Case cases[] = {
        {0.1, 1.0, 0.0, 6},    // 6 frames of 1/60 s
        {0.1, 2.0, 0.0, 3},    // twice as fast
        {0.1, 0.5, 0.0, 12},   // half speed
        {1.0, 1.0, 0.5, 30},   // starting half way through
    };
    for (const Case& c : cases) {
        Mixer mixer;
        VoiceSettings settings;
        settings.pitch = c.pitch;
        auto id = mixer.play(constant_stream(c.seconds), c.from, settings);
        EXPECT_EQ(frames_until_finished(mixer, id), c.frames) << c.seconds << " s at pitch " << c.pitch;
        EXPECT_FALSE(mixer.is_playing(id));
    }
}

TEST(Mixer, LoopingVoiceWrapsAndNeverFinishes) {
    Mixer mixer;
    VoiceSettings settings;
    // Looping can come from the voice's settings or from the stream's own flag; one voice is
    // started each way.
    settings.loop = true;
    auto looped = mixer.play(constant_stream(0.1), 0.0, settings);
    auto self_looping = mixer.play(constant_stream(0.1, 0.5f, true), 0.0, {});
    EXPECT_EQ(frames_until_finished(mixer, looped, 100), -1);
    EXPECT_TRUE(mixer.is_playing(self_looping));
    // 100 frames are 1.6667 s: sixteen full rounds of 0.1 s, then 0.0667 s into the next.
    EXPECT_NEAR(mixer.position(looped), std::fmod(100 * FRAME, 0.1), 1e-6);
}

TEST(Mixer, StopAndFadeOutEndWithoutFinishedReport) {
    Mixer mixer;
    auto stopped = mixer.play(constant_stream(1.0), 0.0, {});
    auto faded = mixer.play(constant_stream(1.0), 0.0, {});
    mixer.stop(stopped);
    // The 0.1 s fade spans six steps: the voice still plays after five and is gone after the
    // sixth, without its id ever being returned.
    mixer.fade_out(faded, 0.1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(mixer.advance(FRAME).empty());
        EXPECT_TRUE(mixer.is_playing(faded));
    }
    EXPECT_TRUE(mixer.advance(FRAME).empty());
    EXPECT_FALSE(mixer.is_playing(faded));
    EXPECT_FALSE(mixer.is_playing(stopped));
}

TEST(Mixer, GainFollowsVolumeBusesAndFades) {
    Mixer mixer;
    VoiceSettings settings;
    settings.volume_db = -6.0;
    settings.bus = "SFX";
    auto id = mixer.play(constant_stream(10.0, 0.5f), 0.0, settings);
    // This first render only lets the gain settle; the next one is measured. -6 dB is a factor of
    // about 0.501, so 0.5 becomes 0.251.
    left_peak(mixer);
    EXPECT_NEAR(left_peak(mixer), 0.5 * std::pow(10.0, -6.0 / 20.0), 1e-4);

    mixer.set_bus_volume_db("SFX", -6.0);
    mixer.set_bus_volume_db("Master", -6.0);
    left_peak(mixer);
    // Decibels of voice, bus and Master add up to -18, a factor of about 0.126, which leaves
    // 0.063.
    EXPECT_NEAR(left_peak(mixer), 0.5 * std::pow(10.0, -18.0 / 20.0), 1e-4);

    mixer.set_bus_volume_db("Master", -200.0);  // below the floor: silent
    left_peak(mixer);
    EXPECT_EQ(left_peak(mixer), 0.0f);
    // The old voice has to go, or it would be mixed into the fade measured below.
    mixer.stop(id);

    mixer.set_bus_volume_db("Master", 0.0);
    VoiceSettings fading;
    fading.fade_in = 0.5;
    mixer.play(constant_stream(10.0, 0.5f), 0.0, fading);
    for (int i = 0; i < 15; ++i)  // a quarter second: half way up
        mixer.advance(FRAME);
    left_peak(mixer);
    // After 15 of the fade's 30 frames the gain is 0.5, and 0.5 times the sample value 0.5 is
    // 0.25.
    EXPECT_NEAR(left_peak(mixer), 0.25, 1e-3);
}

TEST(Mixer, UnplayableNumbersAreClamped) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Mixer::db_to_linear(nan), 0.0);
    EXPECT_EQ(Mixer::db_to_linear(-inf), 0.0);
    EXPECT_TRUE(std::isfinite(Mixer::db_to_linear(inf)));
    EXPECT_GT(Mixer::safe_pitch(0.0), 0.0);
    EXPECT_GT(Mixer::safe_pitch(-3.0), 0.0);
    // A NaN pitch becomes normal speed, not the smallest one, which is why the voice below still
    // ends in the usual 6 frames.
    EXPECT_EQ(Mixer::safe_pitch(nan), 1.0);
    EXPECT_TRUE(std::isfinite(Mixer::safe_pitch(inf)));
    EXPECT_EQ(Mixer::safe_gain(-1.0), 0.0);
    EXPECT_EQ(Mixer::safe_gain(nan), 0.0);

    // A voice fed garbage still mixes finite samples and still ends.
    Mixer mixer;
    VoiceSettings bad;
    bad.volume_db = inf;
    bad.pitch = nan;
    bad.gain = inf;
    auto id = mixer.play(constant_stream(0.1), nan, bad);
    std::vector<float> out(512);
    mixer.render(out.data(), 256);
    // Infinite volume and gain must neither reach the buffer as infinity nor push a sample beyond
    // full scale.
    for (float s : out)
        EXPECT_TRUE(std::isfinite(s) && std::abs(s) <= 1.0f);
    EXPECT_EQ(frames_until_finished(mixer, id), 6);
}

TEST(Mixer, RenderResamplesByPitch) {
    // A ramp stream: at pitch 2 the device cursor walks two samples per output frame.
    auto ramp = std::make_shared<AudioStream>();
    for (int i = 0; i < 1000; ++i)
        ramp->samples.push_back(float(i) / 1000.0f);
    Mixer mixer;
    VoiceSettings settings;
    settings.pitch = 2.0;
    mixer.play(ramp, 0.0, settings);
    std::vector<float> out(2 * 100);
    mixer.render(out.data(), 100);  // first buffer ramps the gain up from 0
    mixer.render(out.data(), 100);
    // The first 100 output frames used up 200 samples, so this buffer starts at sample 200; ten
    // frames later the cursor is at 220.
    EXPECT_NEAR(out[0], 200.0f / 1000.0f, 1e-4);
    EXPECT_NEAR(out[2 * 10], 220.0f / 1000.0f, 1e-4);
    EXPECT_EQ(out[0], out[1]);  // mono to both channels
}

}  // namespace
}  // namespace engine

/*
 * Runs stream players inside a headless scene tree with an AudioServer and checks when they sound
 * and when they report `finished`. `add_player` starts a player and records its `finished`
 * signals, `step` moves the tree on and counts frames, and the tests compare the recorded frame
 * numbers with length over pitch. Signals arrive while the tree steps, so handlers that free or
 * restart players run in the middle of the server's work.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/audio/audio_stream_player.h"
#include "engine/audio/audio_stream_player_2d.h"
#include "engine/core/console.h"
#include "engine/scene/scene_tree.h"

namespace engine {
namespace {

constexpr double FRAME = 1.0 / 60.0;

// A headless tree with its audio server; players are added under the root and the tree is stepped.
class Sound : public ::testing::Test {
protected:
    // Everything is set and connected before `add_child`, because entering the tree triggers
    // autoplay. The recording handler is connected first and therefore runs before any handler a
    // test adds later.
    template <class P>
    P* add_player(const std::string& stream, double pitch = 1.0) {
        auto* p = new P();
        p->stream = stream;
        p->pitch_scale = pitch;
        p->autoplay = true;
        p->connect("finished", Callable(p, [this](const Array&) {
            finished_frames.push_back(frame);
            return Variant();
        }));
        tree.get_root()->add_child(p);
        return p;
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The count goes up before the step, so a handler called inside it records the number
            // of the running frame, starting with 1.
            ++frame;
            tree.step(FRAME);
        }
    }

    // The server is built from the tree, so the tree must be declared first; it is then also
    // destroyed last.
    SceneTree tree;
    AudioServer audio{tree, true};
    int frame = 0;
    std::vector<int> finished_frames;
};

// A script may set a player's volume in the frame it starts (when it becomes ready, after the
// autoplay of entering the tree): that volume is the first the device hears.
TEST_F(Sound, AVoiceIsFirstHeardWithTheSettingsOfTheEndOfItsFrame) {
    constexpr int BUFFER = 512;
    // Renders one buffer and returns the largest absolute sample over both channels.
    const auto loudest = [this] {
        std::vector<float> out(2 * BUFFER);
        audio.render(out.data(), BUFFER);
        float peak = 0.0f;
        for (float v : out) peak = std::max(peak, std::abs(v));
        return peak;
    };
    for (double db : {-80.0, 0.0}) {
        SCOPED_TRACE(db);
        auto* p = add_player<AudioStreamPlayer>("noise:0.5");
        p->volume_db = db;  // set after the start, within its frame
        // Until the tree steps, the new voice is not heard at all, so the volume it started with
        // cannot leak out.
        EXPECT_EQ(loudest(), 0.0f);
        step(1);
        if (db <= -80.0) {
            EXPECT_EQ(loudest(), 0.0f);
        } else {
            EXPECT_GT(loudest(), 0.01f);
        }
        // The old player is freed within a step of its own, so the second volume begins from
        // silence too.
        p->queue_free();
        step(1);
    }
}

TEST_F(Sound, FinishedArrivesInTheFrameLengthOverPitchHasElapsed) {
    struct Case { const char* stream; double pitch; int frame; };
    // Frames are length / pitch * 60: 0.25 s at pitch 0.5 lasts 0.5 s, or 30 frames.
    const Case cases[] = {
        {"beep:440:0.1", 1.0, 6},
        {"beep:440:0.1", 2.0, 3},
        {"noise:0.25", 0.5, 30},
        {"beep:440:0.1", std::numeric_limits<double>::quiet_NaN(), 6},  // NaN pitch plays at 1
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so both the record and the frame count start afresh.
        finished_frames.clear();
        frame = 0;
        AudioStreamPlayer* p = add_player<AudioStreamPlayer>(c.stream, c.pitch);
        EXPECT_TRUE(p->is_playing());
        // Stopping one frame short catches a signal that comes too early; the next step must bring
        // it.
        step(c.frame - 1);
        EXPECT_TRUE(finished_frames.empty()) << c.stream << " at " << c.pitch;
        step(1);
        EXPECT_EQ(finished_frames, std::vector<int>{c.frame}) << c.stream << " at " << c.pitch;
        EXPECT_FALSE(p->is_playing());
        EXPECT_EQ(p->get_playback_position(), 0.0);
        // Half a second more would reveal a second report from a voice that has already ended.
        step(30);
        EXPECT_EQ(finished_frames.size(), 1u) << "finished once";
        p->queue_free();
        step(1);
    }
}

TEST_F(Sound, PositionalPlayerKeepsTheSameClockAndFadesWithDistance) {
    auto* p = add_player<AudioStreamPlayer2D>("beep:440:0.1");
    p->set_global_position(Vector2(5000, 0));  // out of earshot: silent, still on time
    step(6);
    EXPECT_EQ(finished_frames, std::vector<int>{6});

    struct Case { double distance, max_distance, attenuation, gain; };
    // The gain is (1 - distance / max_distance) to the power of the attenuation: 1000 of 2000
    // gives 0.5, or 0.25 squared. At or beyond the maximum it is 0, as it is for a maximum of 0,
    // and a NaN attenuation counts as 1.
    const Case cases[] = {
        {0, 2000, 1, 1.0}, {1000, 2000, 1, 0.5}, {1000, 2000, 2, 0.25}, {2000, 2000, 1, 0.0},
        {3000, 2000, 1, 0.0}, {100, 0, 1, 0.0}, {1000, 2000, std::nan(""), 0.5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AudioStreamPlayer2D::distance_gain(c.distance, c.max_distance, c.attenuation), c.gain, 1e-9)
            << c.distance << " of " << c.max_distance;
}

TEST_F(Sound, LoopStopAndFadeOutNeverReportFinished) {
    auto* looped = add_player<AudioStreamPlayer>("beep:440:0.1");
    looped->loop = true;
    // Autoplay has already started this player without looping, so it is started again with the
    // flag set.
    looped->play(0.0);
    // This one loops through its stream's own flag; the player's `loop` is left alone.
    auto* engine_hum = add_player<AudioStreamPlayer>("engine_loop");
    auto* stopped = add_player<AudioStreamPlayer>("beep:440:0.5");
    auto* faded = add_player<AudioStreamPlayer>("beep:440:2");
    step(3);
    EXPECT_NEAR(stopped->get_playback_position(), 3 * FRAME, 1e-9);
    stopped->stop();
    faded->fade_out(0.1);
    step(6);
    EXPECT_FALSE(faded->is_playing());
    EXPECT_FALSE(stopped->is_playing());
    // Two more seconds outlast both the stopped and the faded stream, so a late report from either
    // would show up.
    step(120);
    EXPECT_TRUE(looped->is_playing());
    EXPECT_TRUE(engine_hum->is_playing());
    EXPECT_TRUE(finished_frames.empty());
    // Writing the `playing` property by name stops the voice just as `stop` does.
    looped->set("playing", false);
    EXPECT_FALSE(looped->is_playing());
}

TEST_F(Sound, FinishedHandlerMayFreeAnotherPlayerThatEndsInTheSameFrame) {
    auto* first = add_player<AudioStreamPlayer>("beep:440:0.1");
    auto* second = add_player<AudioStreamPlayer>("beep:440:0.1");
    // Both voices end in frame 6, and the second is deleted while the first is being reported. The
    // server must look again whether a player still exists before it signals, or it would call
    // into freed memory.
    first->connect("finished", Callable(first, [second](const Array&) {
        second->get_parent()->remove_child(second);
        delete second;
        return Variant();
    }));
    step(6);
    EXPECT_EQ(finished_frames, std::vector<int>{6});  // only the first reports
}

TEST_F(Sound, FinishedHandlerMayPlayAgain) {
    auto* p = add_player<AudioStreamPlayer>("beep:440:0.1");
    p->connect("finished", Callable(p, [p](const Array&) {
        // The restart happens inside the report of frame 6, and the new voice needs six full
        // frames of its own, so it ends in frame 12.
        p->play(0.0);
        return Variant();
    }));
    step(12);
    EXPECT_EQ(finished_frames, (std::vector<int>{6, 12}));
}

TEST_F(Sound, LeavingTheTreeSilencesAndUnknownStreamStillEnds) {
    auto* leaving = add_player<AudioStreamPlayer>("beep:440:1");
    tree.get_root()->remove_child(leaving);
    EXPECT_FALSE(leaving->is_playing());
    // A node taken out of the tree belongs to the caller again, so the test deletes it.
    delete leaving;

    console::Capture capture;
    add_player<AudioStreamPlayer>("no_such_stream_here");
    EXPECT_EQ(capture.lines().size(), 1u);
    // The unknown name plays as 0.1 s of silence, so a script waiting for `finished` still
    // continues after 6 frames.
    step(6);
    EXPECT_EQ(finished_frames, std::vector<int>{6});
}

// Without the fixture there is neither tree nor server: `play` has nothing to start a voice on.
TEST(SoundWithoutServer, PlayPrintsALineAndStaysSilent) {
    console::Capture capture;
    AudioStreamPlayer p;
    p.stream = "click";
    p.play(0.0);
    EXPECT_FALSE(p.is_playing());
    EXPECT_EQ(capture.lines().size(), 1u);
}

}  // namespace
}  // namespace engine

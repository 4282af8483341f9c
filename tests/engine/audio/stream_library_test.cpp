/*
 * Checks how a name becomes an audio stream: generated by a fixed name, generated from parameters
 * in the name, or read from a WAV file under the resource root. Results are cached by name, and
 * failures end in one console line and a short silence instead of null. Cache and root are shared
 * by the whole process, so the test that changes the root clears the cache before and after.
 */
#include "engine/audio/stream_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/console.h"
#include "engine/scene/resources.h"

namespace engine {
namespace {

// The largest absolute sample; 0 means silence or an empty stream.
float peak(const AudioStream& s) {
    float p = 0.0f;
    for (float v : s.samples)
        p = std::max(p, std::abs(v));
    return p;
}

TEST(StreamLibrary, EveryNamedSoundIsAudibleBoundedAndCached) {
    const char* names[] = {"click", "click_double", "camera_zoom", "shot_pistol", "shot_rifle",
                           "shot_heavy", "shot_shotgun", "shot_cannon", "impact_dirt", "impact_wood",
                           "impact_metal", "impact_water", "impact_rock", "headshot", "engine_loop",
                           "voice_blip", "hit_flesh", "explosion", "whoosh"};
    // One capture spans all names, so a line printed for any of them fails the check at the end.
    console::Capture capture;
    for (const char* name : names) {
        StreamRef s = stream_library::get(name);
        // The stream is dereferenced below, so a null has to end the test here.
        ASSERT_TRUE(s) << name;
        EXPECT_TRUE(stream_library::is_known(name)) << name;
        EXPECT_GT(s->length(), 0.01) << name;
        EXPECT_GT(peak(*s), 0.05f) << name;
        EXPECT_LE(peak(*s), 1.0f) << name;
        // This compares pointers, not samples: the second request must return the same stream
        // object.
        EXPECT_EQ(stream_library::get(name), s) << name << " is made once";
    }
    EXPECT_TRUE(stream_library::get("engine_loop")->loop);
    EXPECT_FALSE(stream_library::get("click")->loop);
    EXPECT_TRUE(capture.lines().empty());
}

TEST(StreamLibrary, ParametricNamesSetPitchAndLength) {
    StreamRef beep = stream_library::get("beep:441:0.5");
    EXPECT_NEAR(beep->length(), 0.5, 1e-4);
    int rising = 0;  // a 441 Hz sine crosses zero upward 441 times a second
    // Each cycle adds one step from below zero to zero or above. Half a second at 441 Hz holds
    // 220.5 cycles, hence about 220.
    for (size_t i = 1; i < beep->samples.size(); ++i)
        rising += beep->samples[i - 1] < 0.0f && beep->samples[i] >= 0.0f;
    EXPECT_NEAR(rising, 220, 2);
    StreamRef noise = stream_library::get("noise:0.25");
    EXPECT_NEAR(noise->length(), 0.25, 1e-4);
    EXPECT_GT(peak(*noise), 0.1f);
}

TEST(StreamLibrary, UnknownOrMalformedNamesGiveOneLineAndShortSilence) {
    // The names fail for different reasons: not a number, a missing length, a negative pitch, a
    // zero, NaN or huge length, and a path that leaves the folder.
    const char* names[] = {"no_such_sound", "beep:abc:1", "beep:440", "beep:-5:1", "noise:0",
                           "noise:nan", "beep:440:1e9", "../secret"};
    for (const char* name : names) {
        console::Capture capture;
        StreamRef s = stream_library::get(name);
        // The repeated request must come from the cache; a second attempt would print a second
        // line.
        stream_library::get(name);
        EXPECT_EQ(capture.lines().size(), 1u) << name;
        EXPECT_FALSE(stream_library::is_known(name)) << name;
        EXPECT_NEAR(s->length(), 0.1, 1e-4) << name;
        EXPECT_EQ(peak(*s), 0.0f) << name;
    }
}

// The value goes out in the machine's byte order, which fits WAV's little-endian fields on a
// little-endian machine.
void write_u16(std::ofstream& f, uint16_t v) { f.write(reinterpret_cast<char*>(&v), 2); }
void write_u32(std::ofstream& f, uint32_t v) { f.write(reinterpret_cast<char*>(&v), 4); }

// 16-bit stereo PCM: exercises both the channel and the rate conversion.
void write_wav(const std::string& path, int rate, int frames) {
    std::ofstream f(path, std::ios::binary);
    // A frame is two channels of two bytes, so 22050 frames take 88200 bytes.
    uint32_t data_bytes = uint32_t(frames) * 4;
    f.write("RIFF", 4);
    // The RIFF size leaves out its own eight leading bytes: 36 bytes of header remain, plus the
    // data.
    write_u32(f, 36 + data_bytes);
    f.write("WAVEfmt ", 8);
    write_u32(f, 16);
    // The format fields follow in fixed order: PCM, channels, sample rate, bytes per second, bytes
    // per frame, bits per sample.
    write_u16(f, 1);
    write_u16(f, 2);
    write_u32(f, uint32_t(rate));
    write_u32(f, uint32_t(rate) * 4);
    write_u16(f, 4);
    write_u16(f, 16);
    f.write("data", 4);
    write_u32(f, data_bytes);
    // 16384 is half of the 16-bit full scale of 32768, so the loaded samples should read 0.5.
    for (int i = 0; i < frames * 2; ++i)
        write_u16(f, 16384);
}

TEST(StreamLibrary, WavFileInResourcesReplacesTheGeneratedSound) {
    // The process id keeps test runs at the same time out of each other's folders.
    auto dir = std::filesystem::temp_directory_path() / ("audio_wav_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sounds");
    write_wav((dir / "sounds" / "whoosh_recorded.wav").string(), 22050, 22050);
    std::ofstream((dir / "sounds" / "broken.wav").string()) << "not a wav";
    std::string old_root = resources::root();
    resources::set_root(dir.string());
    // Names cached under the old root would otherwise hide the files written here.
    stream_library::clear_cache();

    StreamRef s = stream_library::get("whoosh_recorded");
    EXPECT_TRUE(stream_library::is_known("whoosh_recorded"));
    // 22050 frames at 22050 Hz last one second, which must survive the conversion to the mixer's
    // rate.
    EXPECT_NEAR(s->length(), 1.0, 0.01);
    EXPECT_NEAR(s->samples[s->samples.size() / 2], 0.5f, 0.01f);

    console::Capture capture;
    StreamRef broken = stream_library::get("broken");  // unreadable file: its line, then silence
    EXPECT_FALSE(capture.lines().empty());
    EXPECT_EQ(peak(*broken), 0.0f);

    resources::set_root(old_root);
    // Cached streams from the temporary folder must not be handed to later tests.
    stream_library::clear_cache();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine

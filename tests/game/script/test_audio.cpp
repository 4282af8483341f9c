// The sound spawner `audio` and the two sound players of the sound scenes.

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/core/rng.h"
#include "game/script/audio.h"
#include "game/script/audio_stream.h"
#include "game/script/sound.h"
#include "tests/game/script/test_g_fixture.h"

namespace game::testing {
namespace {

// The lowest level scaled_volume_db is expected to give, used for silence.
constexpr double SILENT_DB = -80.0;

// The level is the base plus 20 * log10(factor): a factor of 0.5 gives -6.0206, and a base of -2
// with 0.1 gives -2 - 20 = -22. A factor of 1e-12 would come to -240 and is held at -80. Zero,
// negative, NaN and infinite factors give silence, so an infinite one does not turn into infinite
// loudness.
TEST(ScaledVolume, FactorIsALinearAmplitudeAndNothingUnplayableComesOut) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double base_db, factor, expected_db;
    } cases[] = {
        {0.0, 1.0, 0.0},        {-4.0, 1.0, -4.0},     {0.0, 0.5, -6.0206},   {-2.0, 0.1, -22.0},
        {0.0, 0.0, SILENT_DB},  {0.0, -0.5, SILENT_DB}, {0.0, nan, SILENT_DB}, {0.0, inf, SILENT_DB},
        {0.0, 1e-12, SILENT_DB},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(scaled_volume_db(c.base_db, c.factor), c.expected_db, 1e-3)
            << "base " << c.base_db << " factor " << c.factor;
}

// Adds an audio server and the `audio` service to the profile fixture. The tests start a sound
// either through that service, as the game does, or with place_sound when they need settings of
// their own.
class AudioTest : public ProfileTest {
protected:
    std::unique_ptr<engine::AudioServer> server;
    G* g = nullptr;
    engine::Node* audio = nullptr;

    void SetUp() override {
        ProfileTest::SetUp();
        server = std::make_unique<engine::AudioServer>(tree, true);
        g = start_services();
        audio = add_service("audio", "script/audio");
        enter_scene();
        // Drops whatever the start of the services printed, so tests can demand an empty console.
        console.clear();
    }

    void TearDown() override {
        // The server was made on the fixture's tree, so it goes first, in the reverse order of
        // SetUp.
        server.reset();
        ProfileTest::TearDown();
    }

    /// A positional sound made in code with the given settings, put into the scene.
    Sound* place_sound(const engine::Dictionary& settings) {
        auto* sound = dynamic_cast<Sound*>(engine::ClassDB::create("script/sound"));
        sound->stream = "click";
        for (const auto& [key, value] : settings)
            sound->set(key.to_string(), value);
        // Settings have to be in place before the sound joins the tree, because pitch and volume
        // are worked out as it starts. The default "click" can be replaced by the settings for the
        // same reason.
        tree.get_current_scene()->add_child(sound);
        return sound;
    }

    template <class T>
    std::vector<T*> under_root() {
        // Looks at the direct children of the root, where the service puts its sounds, and not
        // inside the current scene.
        std::vector<T*> found;
        for (engine::Node* child : tree.get_root()->get_children())
            if (auto* t = dynamic_cast<T*>(child))
                found.push_back(t);
        return found;
    }
};

TEST_F(AudioTest, MissingSceneAddsNothingAndSaysNothing) {
    const size_t children = tree.get_root()->get_child_count();
    audio->call("sound", "elements/sound_nothing_here", engine::Vector2(1, 2));
    // A path that climbs out with ".." is answered just like a missing scene: no node and no
    // message.
    audio->call("sound", "../../etc/passwd", engine::Vector2(1, 2));
    EXPECT_EQ(tree.get_root()->get_child_count(), int64_t(children));
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(AudioTest, SoundPlaysAtItsPlaceThroughASceneChangeAndThenLeaves) {
    audio->call("sound", "elements/sound_hit_rock", engine::Vector2(300, -40));
    std::vector<Sound*> sounds = under_root<Sound>();
    ASSERT_EQ(sounds.size(), 1u);
    // Frees happen while frames run, so the sound is followed through a handle, which turns null
    // with the node; the bare pointer would dangle.
    engine::Handle<Sound> sound(sounds[0]);
    EXPECT_EQ(sound->get_global_position(), engine::Vector2(300, -40));
    EXPECT_TRUE(sound->is_playing());

    // The old scene goes away here, and the sound survives because it hangs under the root.
    enter_scene();
    ASSERT_TRUE(sound.get());
    EXPECT_TRUE(sound->is_playing());
    step_frames(120);
    EXPECT_EQ(sound.get(), nullptr);
}

struct NamedSound {
    const char* scene;
    // Tells which of the two players the scene must have at its top: script/sound if true,
    // script/audio_stream if false.
    bool positional;
};

class SoundSceneTest : public AudioTest, public ::testing::WithParamInterface<NamedSound> {};

TEST_P(SoundSceneTest, PlaysOnItsOwnAndIsGoneOnceFinished) {
    audio->call("sound", GetParam().scene, engine::Vector2(10, 10));
    // A new child is appended, so the last one is the sound just started.
    engine::Node* played = tree.get_root()->get_children().back();
    EXPECT_EQ(played->is_class("script/sound"), GetParam().positional);
    EXPECT_EQ(played->is_class("script/audio_stream"), !GetParam().positional);
    // Called by name because the two players are handled here as plain nodes.
    EXPECT_TRUE(played->call("is_playing").booleanize());
    engine::Handle<engine::Node> handle(played);
    step_frames(180);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_TRUE(console.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Scenes, SoundSceneTest,
                         ::testing::Values(NamedSound{"elements/sound_click", false},
                                           NamedSound{"elements/sound_click_double", false},
                                           NamedSound{"elements/sound_camera_zoom", false},
                                           NamedSound{"elements/sound_pistol_fire", true},
                                           NamedSound{"elements/sound_hit_rock", true}));

TEST_F(AudioTest, PitchIsDrawnInRangeOrLeftAsTheSceneSetIt) {
    // A fixed seed makes the twenty draws the same in each run.
    engine::rng().seed(7);
    for (int i = 0; i < 20; ++i) {
        Sound* s = place_sound({});
        EXPECT_GE(s->pitch_scale, 0.75);
        EXPECT_LE(s->pitch_scale, 1.25);
        EXPECT_NEAR(std::round(s->pitch_scale * 1000), s->pitch_scale * 1000, 1e-6);  // to 0.001
    }
    // With equal limits the draw can give only 1.1, which shows that the settings replace the
    // default range of 0.75 to 1.25.
    EXPECT_DOUBLE_EQ(place_sound({{"min_pitch", 1.1}, {"max_pitch", 1.1}})->pitch_scale, 1.1);
    EXPECT_DOUBLE_EQ(place_sound({{"random_pitch", false}, {"pitch_scale", 0.6}})->pitch_scale, 0.6);
}

TEST_F(AudioTest, VolumeFollowsTheBoundProfileSetting) {
    // The factor is read from the field of g that global_var names: 0.5 on a base of -4 gives -4 -
    // 6.0206 = -10.0206. A name that is unknown, empty or not a number leaves the base as it is.
    // The value 0.5 stays on g through the last three rows, which still expect -4 because they do
    // not name gunshot_volume.
    struct Case {
        const char* global_var;
        engine::Variant value;  // set on g before the sound starts; nil: leave g alone
        double expected_db;
    } cases[] = {
        {"gunshot_volume", 1.0, -4.0},
        {"gunshot_volume", 0.0, SILENT_DB},
        {"gunshot_volume", -2.0, SILENT_DB},
        {"gunshot_volume", 0.5, -4.0 - 6.0206},
        {"no_such_setting", engine::Variant(), -4.0},
        {"player_name", engine::Variant(), -4.0},  // a text is no loudness
        {"", engine::Variant(), -4.0},
    };
    for (const Case& c : cases) {
        if (!c.value.is_nil())
            g->set(c.global_var, c.value);
        Sound* s = place_sound({{"global_var", c.global_var}, {"volume_db", -4.0}});
        EXPECT_NEAR(s->volume_db, c.expected_db, 1e-3) << c.global_var << " " << c.value.to_string();
        // The unscaled level is kept beside the scaled one, so the slider's effect can be worked
        // out from it again.
        EXPECT_DOUBLE_EQ(s->base_volume_db, -4.0);
    }
}

// The first buffer the device gets after a shot already carries the slider: at 0 not one sample
// is heard, neither in the frame of the shot nor after it.
TEST_F(AudioTest, AGunshotIsAtTheSlidersVolumeFromItsFirstSample) {
    constexpr int BUFFER = 1024;  // stereo frames, as the device asks for them
    const auto loudest = [this] {
        // Two floats, left and right, for each stereo frame. The test pulls the buffer itself, so
        // it decides what happens between two of them.
        std::vector<float> out(2 * BUFFER);
        server->render(out.data(), BUFFER);
        float peak = 0.0f;
        for (float v : out) peak = std::max(peak, std::abs(v));
        return peak;
    };
    for (double slider : {0.0, 0.75}) {
        SCOPED_TRACE(slider);
        g->gunshot_volume = slider;
        audio->call("sound", "elements/sound_rifle_fire", engine::Vector2());
        EXPECT_EQ(loudest(), 0.0f);  // before the frame ends: not yet heard
        // The end of the frame brings the sound into the mix, so the next buffer holds its first
        // samples.
        step_frames(1);
        if (slider == 0.0) {
            EXPECT_EQ(loudest(), 0.0f);
        } else {
            // The audible round proves that the scene does make a sound, without which the silence
            // at 0 would show nothing.
            EXPECT_GT(loudest(), 0.01f);
        }
        step_frames(60);  // the shot ends and leaves
    }
}

TEST_F(AudioTest, KeptSoundStaysSilentInTheTreeAfterItsEnd) {
    // Sounds leave the tree on finishing unless remove_on_finish is turned off. Thirty frames
    // outlast the click, so the node must still be there and no longer playing.
    Sound* kept = place_sound({{"remove_on_finish", false}, {"autoplay", true}});
    engine::Handle<Sound> handle(kept);
    step_frames(30);
    ASSERT_TRUE(handle.get());
    EXPECT_FALSE(kept->is_playing());
}

}  // namespace
}  // namespace game::testing

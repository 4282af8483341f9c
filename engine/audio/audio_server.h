#pragma once

#include <functional>
#include <map>
#include <mutex>

#include "engine/audio/mixer.h"
#include "engine/core/app_options.h"
#include "engine/core/vector2.h"
#include "engine/scene/tree_server.h"

namespace engine {

class SceneTree;

/// The tree's sound: owns the mixer, moves it on with the game's frame time (so `finished`
/// arrives on time headless too) and feeds the audio device when there is one.
class AudioServer : public TreeServer {
public:
    /// How a playing voice reads its current settings each frame, and what its end triggers.
    struct Owner {
        std::function<VoiceSettings()> settings;
        std::function<void()> finished;
    };

    /// Registers with the tree (create it after the tree, destroy it before). `headless`,
    /// SDL_AUDIODRIVER=dummy/none or a device that does not open: the same clock runs silent.
    explicit AudioServer(SceneTree& tree, bool headless = app_options().headless);
    ~AudioServer() override;
    AudioServer(const AudioServer&) = delete;
    AudioServer& operator=(const AudioServer&) = delete;

    /// The live server (the one players use); nullptr when none exists.
    static AudioServer* current();
    /// Where positional voices are heard from: the current camera's centre (the camera sets it).
    static void set_listener(Vector2 position);
    static Vector2 get_listener();

    bool is_headless() const { return device == 0; }

    /// Starts a voice; 0 for no stream.
    Mixer::VoiceId play(StreamRef stream, double from, Owner owner);
    /// Ends a voice without its finished call.
    void stop(Mixer::VoiceId id);
    void fade_out(Mixer::VoiceId id, double seconds);
    bool is_playing(Mixer::VoiceId id) const;
    double get_playback_position(Mixer::VoiceId id) const;

    void set_bus_volume_db(const std::string& bus, double db);
    double get_bus_volume_db(const std::string& bus) const;

    void frame_end(double dt) override;

    /// Mixes what the device is handed next: `frames` stereo frames into `out`.
    void render(float* out, int frames);

private:
    static void device_callback(void* self, unsigned char* stream, int bytes);
    void open_device();

    SceneTree& tree;
    unsigned device = 0;
    mutable std::mutex lock;  // the device thread renders while the game thread changes voices
    Mixer mixer;
    std::map<Mixer::VoiceId, Owner> owners;
};

}  // namespace engine

#include "engine/audio/audio_server.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/console.h"
#include "engine/scene/scene_tree.h"

namespace engine {

namespace {

constexpr int DEVICE_BUFFER_FRAMES = 1024;  // ~23 ms: short enough for shots to feel immediate

AudioServer*& current_server() {
    static AudioServer* server = nullptr;
    return server;
}

Vector2& listener() {
    static Vector2 position;
    return position;
}

bool driver_is_silent() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "none") == 0);
}

}  // namespace

AudioServer::AudioServer(SceneTree& tree, bool headless) : tree(tree) {
    if (!headless && !driver_is_silent())
        open_device();
    tree.add_server(this);
    current_server() = this;
}

AudioServer::~AudioServer() {
    tree.remove_server(this);
    if (current_server() == this)
        current_server() = nullptr;
    if (device != 0) {
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioServer::open_device() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        console::warn(std::string("No audio: ") + SDL_GetError() + "; sound runs silent.");
        return;
    }
    SDL_AudioSpec want{};
    want.freq = MIX_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = DEVICE_BUFFER_FRAMES;
    want.callback = &AudioServer::device_callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to what the device takes
    if (device == 0) {
        console::warn(std::string("No audio device: ") + SDL_GetError() + "; sound runs silent.");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(device, 0);
}

void AudioServer::device_callback(void* self, unsigned char* stream, int bytes) {
    static_cast<AudioServer*>(self)->render(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

void AudioServer::render(float* out, int frames) {
    std::lock_guard<std::mutex> guard(lock);
    mixer.render(out, frames);
}

AudioServer* AudioServer::current() { return current_server(); }

void AudioServer::set_listener(Vector2 position) { listener() = position; }

Vector2 AudioServer::get_listener() { return listener(); }

// A voice is first heard with the settings its player has at the end of the frame it started in:
// a sound that sets its volume as it becomes ready (after an autoplay on entering the tree) is
// at that volume from its first sample.
Mixer::VoiceId AudioServer::play(StreamRef stream, double from, Owner owner) {
    VoiceSettings settings = owner.settings ? owner.settings() : VoiceSettings{};
    const bool held = bool(owner.settings);  // frame_end reads them and lets the voice be heard
    std::lock_guard<std::mutex> guard(lock);
    Mixer::VoiceId id = mixer.play(std::move(stream), from, settings, held);
    if (id != 0)
        owners[id] = std::move(owner);
    return id;
}

void AudioServer::stop(Mixer::VoiceId id) {
    std::lock_guard<std::mutex> guard(lock);
    mixer.stop(id);
    owners.erase(id);
}

void AudioServer::fade_out(Mixer::VoiceId id, double seconds) {
    std::lock_guard<std::mutex> guard(lock);
    mixer.fade_out(id, seconds);
}

bool AudioServer::is_playing(Mixer::VoiceId id) const {
    std::lock_guard<std::mutex> guard(lock);
    return mixer.is_playing(id);
}

double AudioServer::get_playback_position(Mixer::VoiceId id) const {
    std::lock_guard<std::mutex> guard(lock);
    return mixer.position(id);
}

void AudioServer::set_bus_volume_db(const std::string& bus, double db) {
    std::lock_guard<std::mutex> guard(lock);
    mixer.set_bus_volume_db(bus, db);
}

double AudioServer::get_bus_volume_db(const std::string& bus) const {
    std::lock_guard<std::mutex> guard(lock);
    return mixer.get_bus_volume_db(bus);
}

void AudioServer::frame_end(double dt) {
    // Settings are read from the players outside the lock so the device never waits on game code.
    std::vector<std::pair<Mixer::VoiceId, VoiceSettings>> current;
    for (auto& [id, owner] : owners)
        if (owner.settings)
            current.emplace_back(id, owner.settings());
    std::vector<Mixer::VoiceId> ended;
    {
        std::lock_guard<std::mutex> guard(lock);
        for (auto& [id, settings] : current)
            mixer.update(id, settings);
        ended = mixer.advance(dt);
    }
    // A finished handler may stop or free other players: each report looks its owner up afresh.
    for (Mixer::VoiceId id : ended) {
        auto it = owners.find(id);
        if (it == owners.end())
            continue;
        std::function<void()> finished = std::move(it->second.finished);
        owners.erase(it);
        if (finished)
            finished();
    }
    for (auto it = owners.begin(); it != owners.end();)  // voices that faded out
        it = is_playing(it->first) ? std::next(it) : owners.erase(it);
}

}  // namespace engine

#pragma once

#include <string>

#include "engine/audio/audio_server.h"
#include "engine/audio/stream_library.h"
#include "engine/core/console.h"
#include "engine/core/object.h"

namespace engine {

/// What AudioStreamPlayer (a Node) and AudioStreamPlayer2D (a Node2D) share: the settings, the
/// voice in the live AudioServer and the `finished` report. Kinds differ only in voice_gain().
template <class Base>
class SoundPlayer : public Base {
public:
    std::string stream;          // stream name: "click", "beep:440:0.2", or res/sounds/<name>.wav
    double volume_db = 0.0;
    double pitch_scale = 1.0;
    bool autoplay = false;       // starts when the player enters the tree
    std::string bus = "Master";
    bool loop = false;
    double fade_in = 0.0;        // seconds of rise from silence at each start

    ~SoundPlayer() override { stop(); }

    /// Subclasses that override these call them too (autoplay, and silence on leaving).
    void _enter_tree() override {
        if (autoplay)
            play(0.0);
    }
    void _exit_tree() override { stop(); }

    /// Starts (or restarts) the stream `from` seconds in. Without an audio server nothing plays.
    void play(double from) {
        stop();
        AudioServer* server = AudioServer::current();
        if (!server) {
            console::warn("No audio server: \"" + stream + "\" does not play.");
            return;
        }
        AudioServer::Owner owner{[this] { return voice_settings(); }, [this] { on_finished(); }};
        voice = server->play(stream_library::get(stream), from, std::move(owner));
    }
    void stop() {
        if (AudioServer* server = AudioServer::current(); server && voice != 0)
            server->stop(voice);
        voice = 0;
    }
    /// Lowers the sound to silence over `seconds`, then stops it (no `finished`).
    void fade_out(double seconds) {
        if (AudioServer* server = AudioServer::current(); server && voice != 0)
            server->fade_out(voice, seconds);
    }
    bool is_playing() const {
        AudioServer* server = AudioServer::current();
        return server && voice != 0 && server->is_playing(voice);
    }
    void set_playing(bool on) {
        if (on && !is_playing())
            play(0.0);
        else if (!on)
            stop();
    }
    /// Seconds into the stream; 0 when not playing.
    double get_playback_position() const {
        AudioServer* server = AudioServer::current();
        return server && voice != 0 ? server->get_playback_position(voice) : 0.0;
    }

    template <class T>
    static void bind_player(Binder<T>& b) {
        BIND_SETTING(b, stream, std::string());
        BIND_SETTING(b, volume_db, 0.0);
        BIND_SETTING(b, pitch_scale, 1.0);
        BIND_SETTING(b, autoplay, false);
        BIND_SETTING(b, bus, std::string("Master"));
        BIND_SETTING(b, loop, false);
        BIND_SETTING(b, fade_in, 0.0);
        b.property("playing", &T::is_playing, &T::set_playing, false);
        BIND_METHOD(b, play, 0.0);
        BIND_METHOD(b, stop);
        BIND_METHOD(b, fade_out);
        BIND_METHOD(b, is_playing);
        BIND_METHOD(b, get_playback_position);
        BIND_SIGNAL(b, finished);
    }

protected:
    /// Extra linear factor of this kind (distance attenuation for positional players).
    virtual double voice_gain() const { return 1.0; }

private:
    VoiceSettings voice_settings() const { return {volume_db, pitch_scale, voice_gain(), loop, bus, fade_in}; }

    // The id is cleared before the signal so a handler may play again at once.
    void on_finished() {
        voice = 0;
        this->emit_signal("finished");
    }

    Mixer::VoiceId voice = 0;
};

}  // namespace engine

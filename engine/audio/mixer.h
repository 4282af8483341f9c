#pragma once

#include <cstdint>
#include <string>
#include <map>
#include <vector>

#include "engine/audio/audio_stream.h"

namespace engine {

/// What a voice is asked to sound like; the mixer clamps anything unplayable.
struct VoiceSettings {
    double volume_db = 0.0;
    double pitch = 1.0;
    double gain = 1.0;       // extra linear factor (distance attenuation)
    bool loop = false;
    std::string bus = "Master";
    double fade_in = 0.0;    // seconds of rise from silence at the start
};

/// Many voices over shared streams. The game clock (advance) decides where each voice is and when
/// it ends; the device (render) follows that clock, so headless runs end sounds at the same time.
/// Not thread-safe: the owner locks around every call.
class Mixer {
public:
    using VoiceId = uint32_t;  // 0 is no voice

    /// Starts a voice at `from` seconds into the stream; 0 when the stream is empty or missing.
    /// A voice started `held` is silent (and its device cursor waits) until its first update.
    VoiceId play(StreamRef stream, double from, const VoiceSettings& settings, bool held = false);
    /// Ends a voice at once (no finished report).
    void stop(VoiceId id);
    /// Lowers a voice to silence over `seconds` of game time, then ends it (no finished report).
    void fade_out(VoiceId id, double seconds);
    /// Changes volume, pitch, gain, loop and bus of a playing voice (the fade in keeps its course);
    /// a held voice is heard from then on.
    void update(VoiceId id, const VoiceSettings& settings);
    bool is_playing(VoiceId id) const;
    /// Seconds into the stream of a playing voice; 0 for none.
    double position(VoiceId id) const;
    size_t voice_count() const { return voices.size(); }

    /// Moves every voice on by `dt` seconds of game time; returns the voices that reached their
    /// stream's end this step (they are gone from the mixer).
    std::vector<VoiceId> advance(double dt);
    /// Mixes `frames` interleaved stereo frames of what the voices hold into `out` (overwrites).
    void render(float* out, int frames);

    /// Volume of a named bus in dB; "Master" scales every voice. Unknown buses read 0 dB.
    void set_bus_volume_db(const std::string& bus, double db);
    double get_bus_volume_db(const std::string& bus) const;

    /// Playable forms of outside numbers: NaN and infinities never reach the mix.
    static double safe_db(double db);
    static double safe_pitch(double pitch);
    static double safe_gain(double gain);
    static double db_to_linear(double db);

private:
    struct Voice {
        StreamRef stream;
        VoiceSettings settings;
        double position = 0.0;      // game clock, seconds into the stream
        double age = 0.0;           // seconds of game time since the start (drives the fade in)
        double fade_out_left = -1;  // seconds until silence; negative when not fading out
        double fade_out_total = 0.0;
        double render_position = 0.0;  // device cursor in frames
        float render_gain = 0.0f;      // gain of the last rendered frame, ramped towards the target
        bool held = false;             // not heard until the owner's settings come in
    };

    float target_gain(const Voice& v) const;
    void render_voice(Voice& v, float* out, int frames);

    std::map<VoiceId, Voice> voices;  // ordered: voices ending in one step report in start order
    std::map<std::string, double> bus_db;
    VoiceId next_id = 1;
};

}  // namespace engine

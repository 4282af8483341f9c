/*
 * Keeps playing voices in a map and moves them on two clocks. The game side starts, updates and
 * ends voices through their ids, and advance() steps each position and erases voices that are
 * over. render() reads the same map from the device side, resamples each heard voice with its own
 * cursor and adds it to a stereo buffer. Ids that are no longer in the map are ignored, so a
 * caller may hold one past the end of its sound.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double SILENT_DB = -80.0;
constexpr double MAX_DB = 24.0;
constexpr double MIN_PITCH = 0.01;
constexpr double MAX_PITCH = 16.0;
constexpr double END_EPSILON = 1e-9;  // seconds; sums of frame times land a hair short of the end
constexpr double RESYNC_SECONDS = 0.2;  // the device cursor snaps back to the game clock past this

// std::clamp hands NaN back unchanged because comparisons with it are false, so NaN needs its own
// answer; infinities land on lo or hi.
double clamp_finite(double v, double lo, double hi, double if_nan) {
    return std::isnan(v) ? if_nan : std::clamp(v, lo, hi);
}

}  // namespace

double Mixer::safe_db(double db) { return clamp_finite(db, SILENT_DB, MAX_DB, SILENT_DB); }
double Mixer::safe_pitch(double pitch) { return clamp_finite(pitch, MIN_PITCH, MAX_PITCH, 1.0); }
double Mixer::safe_gain(double gain) { return clamp_finite(gain, 0.0, 1.0, 0.0); }

double Mixer::db_to_linear(double db) {
    db = safe_db(db);
    // The floor gives exactly 0 instead of 0.0001, so a bus at -80 dB is truly silent; 20 dB gives
    // 10.
    return db <= SILENT_DB ? 0.0 : std::pow(10.0, db / 20.0);
}

Mixer::VoiceId Mixer::play(StreamRef stream, double from, const VoiceSettings& settings, bool held) {
    if (!stream)
        return 0;
    Voice v;
    v.stream = std::move(stream);
    v.settings = settings;
    v.held = held;
    // A start past the end is pulled back to the length, so a one-shot ends on the next advance()
    // and a looping voice wraps to 0.
    v.position = clamp_finite(from, 0.0, v.stream->length(), 0.0);
    v.render_position = v.position * MIX_RATE;
    VoiceId id = next_id++;
    voices.emplace(id, std::move(v));
    return id;
}

void Mixer::stop(VoiceId id) { voices.erase(id); }

void Mixer::fade_out(VoiceId id, double seconds) {
    auto it = voices.find(id);
    if (it == voices.end())
        return;
    // Negative and NaN times become 0 and end the voice at once, so fade_out_total is above zero
    // whenever target_gain() divides by it.
    seconds = clamp_finite(seconds, 0.0, 3600.0, 0.0);
    if (seconds <= 0.0) {
        voices.erase(it);
        return;
    }
    it->second.fade_out_left = seconds;
    it->second.fade_out_total = seconds;
}

void Mixer::update(VoiceId id, const VoiceSettings& settings) {
    auto it = voices.find(id);
    if (it == voices.end())
        return;
    // target_gain() divides age by fade_in, so a new value in mid-rise would make the volume jump.
    double fade_in = it->second.settings.fade_in;
    it->second.settings = settings;
    it->second.settings.fade_in = fade_in;
    it->second.held = false;
}

bool Mixer::is_playing(VoiceId id) const { return voices.count(id) > 0; }

double Mixer::position(VoiceId id) const {
    auto it = voices.find(id);
    return it == voices.end() ? 0.0 : it->second.position;
}

std::vector<Mixer::VoiceId> Mixer::advance(double dt) {
    std::vector<VoiceId> finished;
    dt = clamp_finite(dt, 0.0, 3600.0, 0.0);
    for (auto it = voices.begin(); it != voices.end();) {
        Voice& v = it->second;
        double length = v.stream->length();
        v.age += dt;
        // Pitch scales the position but not the age: at pitch 2, a dt of 0.5 moves 1 second
        // through the stream and 0.5 through the fade in.
        v.position += dt * safe_pitch(v.settings.pitch);
        // A stream of zero length cannot loop, since fmod by zero gives NaN; it is reported as
        // finished instead.
        bool looping = (v.settings.loop || v.stream->loop) && length > 0.0;
        bool ended = false;
        if (v.position >= length - END_EPSILON) {
            if (looping) {
                // Keeps the overshoot, so loops stay in time: position 2.3 in a 1 second stream
                // becomes 0.3.
                v.position = std::fmod(v.position, length);
            } else {
                finished.push_back(it->first);
                ended = true;
            }
        }
        if (!ended && v.fade_out_left >= 0.0) {
            // This may drop below zero, the mark for "not fading", but the voice is then erased in
            // the same pass.
            v.fade_out_left -= dt;
            ended = v.fade_out_left <= END_EPSILON;
        }
        it = ended ? voices.erase(it) : std::next(it);
    }
    return finished;
}

float Mixer::target_gain(const Voice& v) const {
    double gain = db_to_linear(v.settings.volume_db) * safe_gain(v.settings.gain);
    gain *= db_to_linear(get_bus_volume_db(v.settings.bus));
    // A voice directly on Master has had that volume applied already.
    if (v.settings.bus != "Master")
        gain *= db_to_linear(get_bus_volume_db("Master"));
    if (v.settings.fade_in > 0.0)
        gain *= std::min(1.0, v.age / v.settings.fade_in);
    if (v.fade_out_left >= 0.0)
        gain *= std::max(0.0, v.fade_out_left / v.fade_out_total);
    return float(gain);
}

void Mixer::render_voice(Voice& v, float* out, int frames) {
    const std::vector<float>& s = v.stream->samples;
    double n = double(s.size());
    if (n == 0.0)
        return;
    bool looping = v.settings.loop || v.stream->loop;
    double clock = v.position * MIX_RATE;
    double drift = std::abs(v.render_position - clock);
    // Measures the short way round the loop: with 1000 frames, cursor 990 and clock 10 are 20
    // apart, not 980.
    if (looping)
        drift = std::min(drift, n - drift);
    if (drift > RESYNC_SECONDS * MIX_RATE)
        v.render_position = clock;

    double step = safe_pitch(v.settings.pitch);
    float target = target_gain(v);
    float gain = v.render_gain;
    float gain_step = (target - gain) / float(std::max(1, frames));  // ramp: volume changes never click
    for (int i = 0; i < frames; ++i) {
        double p = v.render_position;
        if (p >= n) {
            if (!looping)
                break;
            p = std::fmod(p, n);
        }
        size_t i0 = size_t(p);
        // The last sample blends into the first when looping, else into itself, so the read stays
        // inside the buffer.
        size_t i1 = i0 + 1 < s.size() ? i0 + 1 : (looping ? 0 : i0);
        float frac = float(p - double(i0));
        gain += gain_step;
        float sample = (s[i0] + (s[i1] - s[i0]) * frac) * gain;
        out[2 * i] += sample;
        out[2 * i + 1] += sample;
        v.render_position = p + step;
    }
    // Set outright so rounding in the ramp does not build up, and also after a one-shot broke out
    // early.
    v.render_gain = target;
}

void Mixer::render(float* out, int frames) {
    // Voices add to the buffer, so it must start at zero.
    std::fill(out, out + 2 * size_t(std::max(0, frames)), 0.0f);
    for (auto& [id, v] : voices)
        if (!v.held)
            render_voice(v, out, frames);
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::set_bus_volume_db(const std::string& bus, double db) { bus_db[bus] = safe_db(db); }

double Mixer::get_bus_volume_db(const std::string& bus) const {
    auto it = bus_db.find(bus);
    return it == bus_db.end() ? 0.0 : it->second;
}

}  // namespace engine

/*
 * Turns a sound name into a shared mono stream. get() looks in the cache first, then make_stream()
 * tries a WAV file, the table of patches, the beep and noise patterns, and at last a short
 * silence. Generated sounds go through render_patch() with a seed taken from the name, while files
 * are decoded and converted by SDL. The cache keeps whatever came out, silence included, until
 * clear_cache().
 */
#include "engine/audio/stream_library.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "engine/audio/synth.h"
#include "engine/core/console.h"
#include "engine/scene/resources.h"

namespace engine::stream_library {

namespace {

constexpr double UNKNOWN_SECONDS = 0.1;
// Bounds the sample buffer that a name alone can ask for.
constexpr double MAX_PARAM_SECONDS = 30.0;
constexpr double MAX_BEEP_HZ = 20000.0;

using W = Wave;
// Layer: wave, Hz at start, Hz at end, gain, attack s, decay s, delay s, low-pass Hz.
// A new generated sound is one line here.
const std::unordered_map<std::string, SynthPatch>& patches() {
    // Fields left off the end of a layer keep the SynthLayer defaults, and a final true marks a
    // looping patch. "click_double" is one blip twice, the second delayed by 0.06 s. "engine_loop"
    // has zero attack and decay so its level holds, and its 55 and 110 Hz tones fit whole cycles
    // into 1 second, which lets them meet at the seam; another length or pitch should keep that.
    static const std::unordered_map<std::string, SynthPatch> table = {
        {"click", {0.035, {{W::SQUARE, 2000, 1400, 0.35, 0.0005, 0.006}, {W::NOISE, 0, 0, 0.2, 0.0005, 0.003, 0, 6000}}}},
        {"click_double", {0.12, {{W::SQUARE, 2000, 1400, 0.35, 0.0005, 0.006}, {W::SQUARE, 2000, 1400, 0.35, 0.0005, 0.006, 0.06}}}},
        {"camera_zoom", {0.25, {{W::SINE, 300, 900, 0.3, 0.05, 0.15}, {W::NOISE, 0, 0, 0.1, 0.05, 0.1, 0, 2000}}}},
        {"shot_pistol", {0.35, {{W::NOISE, 0, 0, 0.9, 0.001, 0.05, 0, 5000}, {W::SINE, 180, 60, 0.5, 0.001, 0.06}}}},
        {"shot_rifle", {0.6, {{W::NOISE, 0, 0, 1.0, 0.001, 0.08, 0, 7000}, {W::NOISE, 0, 0, 0.5, 0.001, 0.2, 0, 800}, {W::SINE, 150, 50, 0.5, 0.001, 0.08}}}},
        {"shot_heavy", {0.9, {{W::NOISE, 0, 0, 1.0, 0.001, 0.12, 0, 3000}, {W::SINE, 90, 35, 0.7, 0.001, 0.2}, {W::NOISE, 0, 0, 0.4, 0.001, 0.35, 0, 400}}}},
        {"shot_shotgun", {0.7, {{W::NOISE, 0, 0, 1.0, 0.001, 0.1, 0, 4000}, {W::NOISE, 0, 0, 0.5, 0.001, 0.15, 0.01, 1500}, {W::SINE, 120, 45, 0.5, 0.001, 0.1}}}},
        {"shot_cannon", {1.6, {{W::SINE, 60, 25, 0.9, 0.002, 0.4}, {W::NOISE, 0, 0, 0.8, 0.002, 0.5, 0, 600}, {W::NOISE, 0, 0, 0.6, 0.001, 0.06, 0, 4000}}}},
        {"impact_dirt", {0.2, {{W::NOISE, 0, 0, 0.7, 0.001, 0.04, 0, 900}, {W::SINE, 120, 60, 0.3, 0.001, 0.03}}}},
        {"impact_wood", {0.2, {{W::TRIANGLE, 420, 380, 0.5, 0.001, 0.04}, {W::NOISE, 0, 0, 0.3, 0.001, 0.015, 0, 2500}}}},
        {"impact_metal", {0.5, {{W::SINE, 1850, 1850, 0.35, 0.001, 0.12}, {W::SINE, 2630, 2630, 0.25, 0.001, 0.09}, {W::SQUARE, 930, 930, 0.1, 0.001, 0.05}, {W::NOISE, 0, 0, 0.2, 0.0005, 0.005, 0, 8000}}}},
        {"impact_water", {0.35, {{W::NOISE, 0, 0, 0.5, 0.005, 0.08, 0, 1800}, {W::SINE, 600, 1400, 0.2, 0.002, 0.05}}}},
        {"impact_rock", {0.25, {{W::NOISE, 0, 0, 0.6, 0.001, 0.025, 0, 3000}, {W::TRIANGLE, 250, 180, 0.3, 0.001, 0.03}}}},
        {"headshot", {0.3, {{W::NOISE, 0, 0, 0.7, 0.001, 0.03, 0, 2000}, {W::SINE, 300, 90, 0.5, 0.001, 0.05}, {W::SQUARE, 1200, 1200, 0.12, 0.001, 0.02}}}},
        {"engine_loop", {1.0, {{W::SAW, 55, 55, 0.3, 0, 0}, {W::SQUARE, 110, 110, 0.1, 0, 0}, {W::NOISE, 0, 0, 0.15, 0, 0, 0, 300}}, true}},
        {"voice_blip", {0.07, {{W::SQUARE, 620, 540, 0.25, 0.003, 0.04}}}},
        {"hit_flesh", {0.22, {{W::NOISE, 0, 0, 0.7, 0.001, 0.04, 0, 700}, {W::SINE, 160, 70, 0.4, 0.001, 0.05}}}},
        {"explosion", {2.0, {{W::NOISE, 0, 0, 1.0, 0.003, 0.5, 0, 500}, {W::SINE, 50, 20, 0.8, 0.003, 0.4}, {W::NOISE, 0, 0, 0.5, 0.001, 0.08, 0, 5000}}}},
        {"whoosh", {0.4, {{W::NOISE, 0, 0, 0.5, 0.15, 0.12, 0, 1200}}}},
        {"powder_pour", {0.6, {{W::NOISE, 0, 0, 0.35, 0.08, 0.3, 0, 2500}, {W::NOISE, 0, 0, 0.15, 0.2, 0.2, 0.1, 6000}}}},
        {"metal_rolling", {0.9, {{W::TRIANGLE, 140, 110, 0.3, 0.05, 0.5, 0, 0}, {W::NOISE, 0, 0, 0.25, 0.05, 0.6, 0, 900}, {W::SQUARE, 620, 620, 0.06, 0.01, 0.1, 0.7, 0}}}},
        {"cry", {0.7, {{W::SAW, 520, 240, 0.3, 0.02, 0.35, 0, 2500}, {W::NOISE, 0, 0, 0.15, 0.02, 0.3, 0, 1500}}}},
        {"growl", {1.4, {{W::SAW, 70, 45, 0.5, 0.2, 0.6, 0, 700}, {W::NOISE, 0, 0, 0.35, 0.3, 0.6, 0, 500}}}},
    };
    return table;
}

// A stable seed per name, so a generated sound is the same on every run and machine.
uint32_t seed_of(const std::string& name) {
    // FNV-1a hash; unsigned overflow wraps by definition, and reading bytes as unsigned char keeps
    // non-ASCII names from depending on the sign of char.
    uint32_t h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    return h;
}

// The range leaves out lo and includes hi, so with 0 and 30 the text "0" fails and "30" passes.
// `out` may be overwritten even when the result is false.
bool parse_number(const std::string& text, double lo, double hi, double& out) {
    if (text.empty())
        return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The whole text must be consumed, so "440x" fails; strtod also accepts "inf" and "nan", which
    // isfinite turns away.
    return end == text.c_str() + text.size() && std::isfinite(out) && out > lo && out <= hi;
}

// "beep:<hz>:<seconds>" and "noise:<seconds>".
bool parametric_patch(const std::string& name, SynthPatch& patch) {
    double hz = 0.0, seconds = 0.0;
    if (name.rfind("beep:", 0) == 0) {
        // In "beep:440:0.2" the search from 5 finds the colon at 8, giving "440" and "0.2". A
        // further colon stays in the seconds text and makes it fail to parse.
        size_t colon = name.find(':', 5);
        if (colon == std::string::npos || !parse_number(name.substr(5, colon - 5), 0.0, MAX_BEEP_HZ, hz) ||
            !parse_number(name.substr(colon + 1), 0.0, MAX_PARAM_SECONDS, seconds))
            return false;
        // A decay of 0 holds the tone level; the closing fade in render_patch() brings it to zero.
        patch = {seconds, {{W::SINE, hz, hz, 0.4, 0.005, 0}}};
        return true;
    }
    if (name.rfind("noise:", 0) == 0) {
        if (!parse_number(name.substr(6), 0.0, MAX_PARAM_SECONDS, seconds))
            return false;
        patch = {seconds, {{W::NOISE, 0, 0, 0.5, 0.002, 0}}};
        return true;
    }
    return false;
}

bool find_patch(const std::string& name, SynthPatch& patch) {
    // The table is asked first, so a fixed name wins over a pattern.
    auto it = patches().find(name);
    if (it != patches().end()) {
        patch = it->second;
        return true;
    }
    return parametric_patch(name, patch);
}

std::string wav_path(const std::string& name) {
    std::string file = "sounds/" + name;
    // The name check comes first, so a rejected name never reaches the file lookup. An empty
    // result means there is no file to use.
    return resources::is_safe_name(file) && resources::exists(file, ".wav") ? resources::path_of(file, ".wav") : "";
}

StreamRef make_stream(const std::string& name) {
    std::string path = wav_path(name);
    // A file takes precedence over a generated sound of the same name. If it fails to load, the
    // name still falls through to the generators, so the result is never null.
    if (!path.empty())
        if (StreamRef wav = load_wav(path, name))
            return wav;
    auto stream = std::make_shared<AudioStream>();
    stream->name = name;
    SynthPatch patch;
    if (find_patch(name, patch)) {
        stream->samples = render_patch(patch, seed_of(name));
        stream->loop = patch.loop;
    } else {
        console::warn("Unknown sound stream \"" + name + "\": playing silence.");
        // Real samples rather than an empty stream, so a player still runs for 0.1 s and then gets
        // its finished report.
        stream->samples.assign(size_t(UNKNOWN_SECONDS * MIX_RATE), 0.0f);
    }
    return stream;
}

std::unordered_map<std::string, StreamRef>& cache() {
    static std::unordered_map<std::string, StreamRef> streams;
    return streams;
}

}  // namespace

StreamRef get(const std::string& name) {
    // The reference stays valid while the stream is made, as make_stream() does not touch the
    // cache. An unknown name is stored too, so its warning comes once per cache lifetime.
    StreamRef& slot = cache()[name];
    if (!slot)
        slot = make_stream(name);
    return slot;
}

bool is_known(const std::string& name) {
    SynthPatch patch;
    // Neither loads nor caches anything; a file that exists but cannot be decoded still counts as
    // known.
    return !wav_path(name).empty() || find_patch(name, patch);
}

StreamRef load_wav(const std::string& path, const std::string& name) {
    SDL_AudioSpec wav_format;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav_format, &data, &length)) {
        console::error("Cannot load sound " + path + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT cvt;
    // Returns below 0 on error, 0 when the data already has the wanted format and 1 when it must
    // be converted.
    if (SDL_BuildAudioCVT(&cvt, wav_format.format, wav_format.channels, wav_format.freq, AUDIO_F32SYS, 1, MIX_RATE) < 0) {
        console::error("Cannot convert sound " + path + ": " + SDL_GetError());
        // SDL owns the decoded data, so this early return must free it; after the copy below, the
        // vector cleans up by itself.
        SDL_FreeWAV(data);
        return nullptr;
    }
    // SDL converts in place and the data can grow on the way, so the buffer needs len_mult times
    // the source size. The lower bound of 1 keeps room for the plain copy.
    std::vector<Uint8> buffer(size_t(length) * size_t(std::max(1, cvt.len_mult)));
    std::copy(data, data + length, buffer.begin());
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = int(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        console::error("Cannot convert sound " + path + ": " + SDL_GetError());
        return nullptr;
    }
    // The converted size can differ from the source size: 1000 frames of 8-bit mono at MIX_RATE
    // are 1000 bytes before and 4000 after.
    int bytes = cvt.needed ? cvt.len_cvt : int(length);
    auto stream = std::make_shared<AudioStream>();
    stream->name = name;
    // Whole floats only; the copy takes its size from the samples, so leftover bytes cannot
    // overrun them.
    stream->samples.resize(size_t(bytes) / sizeof(float));
    std::memcpy(stream->samples.data(), buffer.data(), stream->samples.size() * sizeof(float));
    return stream;
}

// Voices hold their own reference to a stream, so sounds already playing go on with the old
// samples.
void clear_cache() { cache().clear(); }

}  // namespace engine::stream_library

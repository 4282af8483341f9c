/*
 * Renders a patch by adding its layers into one buffer, then fades the tail of one-shots and
 * scales the result down if it is too loud. Each layer runs a phase or noise source through a
 * low-pass and an envelope. No state outlives a call.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_stream.h"

namespace engine {

namespace {

constexpr double TWO_PI = 6.283185307179586;
constexpr float PEAK_LIMIT = 0.9f;
constexpr double CLOSING_FADE = 0.004;  // seconds; ends every one-shot at zero so it never clicks

// Small deterministic noise source: the same sound every run, independent of the game's rng.
struct Noise {
    uint32_t state;
    float next() {
        // Xorshift never leaves a state of zero, which is why add_layer() sets the lowest bit of
        // the seed.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / 2147483648.0f - 1.0f;
    }
};

double oscillator(Wave wave, double phase) {
    switch (wave) {
    case Wave::SINE: return std::sin(TWO_PI * phase);
    case Wave::SQUARE: return phase < 0.5 ? 1.0 : -1.0;
    case Wave::SAW: return 2.0 * phase - 1.0;
    case Wave::TRIANGLE: return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    // Noise has no phase; add_layer() draws it from its own source.
    case Wave::NOISE: return 0.0;
    }
    return 0.0;
}

double envelope(const SynthLayer& layer, double t) {
    double rise = layer.attack > 0.0 ? std::min(1.0, t / layer.attack) : 1.0;
    // With attack 0.1 and decay 0.2, the level at 0.3 s is exp(-1), about 0.37.
    double fall = layer.decay > 0.0 ? std::exp(-std::max(0.0, t - layer.attack) / layer.decay) : 1.0;
    return rise * fall;
}

void add_layer(const SynthLayer& layer, double seconds, uint32_t seed, std::vector<float>& out) {
    Noise noise{seed | 1u};
    double phase = 0.0;
    double filtered = 0.0;
    double alpha = layer.lowpass > 0.0 ? 1.0 - std::exp(-TWO_PI * layer.lowpass / MIX_RATE) : 1.0;
    double span = std::max(1e-6, seconds - layer.delay);
    double ratio = layer.freq_end / std::max(1e-6, layer.freq_start);
    size_t first = size_t(layer.delay * MIX_RATE);
    for (size_t i = first; i < out.size(); ++i) {
        double t = double(i - first) / MIX_RATE;
        double raw = layer.wave == Wave::NOISE ? noise.next() : oscillator(layer.wave, phase);
        filtered += alpha * (raw - filtered);
        out[i] += float(filtered * layer.gain * envelope(layer, t));
        // Equal times give equal ratios: 2000 to 1400 Hz passes about 1673 Hz halfway.
        double freq = layer.freq_start * std::pow(ratio, std::min(1.0, t / span));
        // Adding up phase keeps the wave unbroken while the frequency moves.
        phase = std::fmod(phase + freq / MIX_RATE, 1.0);
    }
}

}  // namespace

std::vector<float> render_patch(const SynthPatch& patch, uint32_t seed) {
    std::vector<float> out(size_t(std::max(0.0, patch.seconds) * MIX_RATE + 0.5), 0.0f);
    for (size_t i = 0; i < patch.layers.size(); ++i)
        add_layer(patch.layers[i], patch.seconds, seed + uint32_t(i) * 7919u, out);
    size_t fade = patch.loop ? 0 : std::min(out.size(), size_t(CLOSING_FADE * MIX_RATE));
    for (size_t i = 0; i < fade; ++i)
        out[out.size() - 1 - i] *= float(i) / float(fade);
    // Loud patches are scaled down rather than clipped: a clipped shot crackles.
    float peak = 0.0f;
    for (float s : out)
        peak = std::max(peak, std::abs(s));
    if (peak > PEAK_LIMIT)
        for (float& s : out)
            s *= PEAK_LIMIT / peak;
    return out;
}

}  // namespace engine

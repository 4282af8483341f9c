#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// Oscillator shapes of the synth; NOISE is white noise (optionally low-passed).
enum class Wave { SINE, SQUARE, SAW, TRIANGLE, NOISE };

/// One voice of a patch: an oscillator with a pitch sweep and an attack/decay envelope.
struct SynthLayer {
    Wave wave = Wave::SINE;
    double freq_start = 440.0;  // Hz at the layer's start
    double freq_end = 440.0;    // Hz at the patch's end (exponential sweep)
    double gain = 0.5;          // peak amplitude
    double attack = 0.002;      // seconds of linear rise
    double decay = 0.0;         // time constant of the exponential fall in seconds; 0 holds
    double delay = 0.0;         // seconds of silence before the layer starts
    double lowpass = 0.0;       // one-pole low-pass cutoff in Hz; 0 leaves the layer bright
};

/// A generated sound: a length and a few layers mixed together.
struct SynthPatch {
    double seconds = 0.1;
    std::vector<SynthLayer> layers;
    bool loop = false;  // looping patches skip the closing fade so the seam stays continuous
};

/// Renders a patch to mono samples at MIX_RATE; the same patch and seed give the same samples.
std::vector<float> render_patch(const SynthPatch& patch, uint32_t seed);

}  // namespace engine

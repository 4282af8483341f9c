/*
 * Scales a positional voice by its distance from the shared listener: voice_gain measures the
 * offset and distance_gain turns it into a factor.
 */
#include "engine/audio/audio_stream_player_2d.h"

#include <algorithm>
#include <cmath>

namespace engine {

REGISTER_CLASS(AudioStreamPlayer2D, "AudioStreamPlayer2D")

void AudioStreamPlayer2D::bind(Binder<AudioStreamPlayer2D>& b) {
    bind_player(b);
    BIND_SETTING(b, max_distance, 2000.0);
    BIND_SETTING(b, attenuation, 1.0);
}

double AudioStreamPlayer2D::distance_gain(double distance, double max_distance, double attenuation) {
    // The negated comparisons also send NaN to zero gain.
    if (!(max_distance > 0.0) || !(distance < max_distance))
        return 0.0;
    // A non-finite, zero or negative exponent falls back to linear falloff.
    double exponent = std::isfinite(attenuation) && attenuation > 0.0 ? attenuation : 1.0;
    // At 500 of 2000 with exponent 2: 0.75 squared, 0.5625.
    return std::pow(1.0 - std::max(0.0, distance) / max_distance, exponent);
}

double AudioStreamPlayer2D::voice_gain() const {
    Vector2 offset = get_global_position() - AudioServer::get_listener();
    double distance = std::sqrt(double(offset.x) * offset.x + double(offset.y) * offset.y);
    return distance_gain(distance, max_distance, attenuation);
}

}  // namespace engine

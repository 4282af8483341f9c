#pragma once

#include "engine/audio/sound_player.h"
#include "engine/scene/node2d.h"

namespace engine {

/// A sound placed in the world: like AudioStreamPlayer, and quieter with the distance to the
/// listener (the current camera's centre), silent from `max_distance` on.
class AudioStreamPlayer2D : public SoundPlayer<Node2D> {
    GCLASS(AudioStreamPlayer2D, Node2D)
public:
    double max_distance = 2000.0;  // pixels
    double attenuation = 1.0;      // exponent of the fall-off curve: 1 linear, higher falls faster

    static void bind(Binder<AudioStreamPlayer2D>& b);

    /// Linear gain at `distance` pixels from the listener.
    static double distance_gain(double distance, double max_distance, double attenuation);

protected:
    double voice_gain() const override;
};

}  // namespace engine

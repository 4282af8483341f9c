#pragma once

#include <string>

#include "engine/audio/audio_stream_player_2d.h"

namespace game {

/// Volume in dB of a sound of `base_db` scaled by a linear amplitude `factor`; a factor of 0 or
/// less, or one that is not a finite number, is silence.
double scaled_volume_db(double base_db, double factor);

/// The positional sound player `script/sound`: a one-shot sound in the world with a random pitch,
/// a loudness optionally bound to a profile setting, and removal once it has played.
class Sound : public engine::AudioStreamPlayer2D {
    GCLASS(Sound, engine::AudioStreamPlayer2D)

public:
    bool remove_on_finish = true;
    bool random_pitch = true;
    double min_pitch = 0.75;
    double max_pitch = 1.25;
    std::string global_var;  // member of `g` whose value scales the loudness; empty: none
    double base_volume_db = 0.0;  // the volume the scene gave the sound

    void _ready() override;
    void _on_finished();

    static void bind(engine::Binder<Sound>& b);

private:
    void follow_profile_volume();
};

}  // namespace game

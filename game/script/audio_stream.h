#pragma once

#include "engine/audio/audio_stream_player.h"

namespace game {

/// The plain sound player `script/audio_stream`: a sound without a place that removes itself
/// once it has played.
class AudioStream : public engine::AudioStreamPlayer {
    GCLASS(AudioStream, engine::AudioStreamPlayer)

public:
    void _on_finished();

    static void bind(engine::Binder<AudioStream>& b);
};

}  // namespace game

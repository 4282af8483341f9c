/*
 * Registers the positionless player; its settings all come from bind_player.
 */
#include "engine/audio/audio_stream_player.h"

namespace engine {

REGISTER_CLASS(AudioStreamPlayer, "AudioStreamPlayer")

void AudioStreamPlayer::bind(Binder<AudioStreamPlayer>& b) { bind_player(b); }

}  // namespace engine

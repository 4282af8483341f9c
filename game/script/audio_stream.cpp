/*
 * Queues the player for deletion when _on_finished runs, so finished sounds don't pile up.
 */
#include "game/script/audio_stream.h"

namespace game {

REGISTER_CLASS(AudioStream, "script/audio_stream")

void AudioStream::bind(engine::Binder<AudioStream>& b) { BIND_METHOD(b, _on_finished); }

void AudioStream::_on_finished() { queue_free(); }

}  // namespace game

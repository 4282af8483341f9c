#pragma once

#include "engine/audio/sound_player.h"
#include "engine/scene/node.h"

namespace engine {

/// A sound without position: plays a named stream (see stream_library) at its volume and pitch.
/// Emits `finished` when a non-looping stream has played to its end (length / pitch of game time).
class AudioStreamPlayer : public SoundPlayer<Node> {
    GCLASS(AudioStreamPlayer, Node)
public:
    static void bind(Binder<AudioStreamPlayer>& b);
};

}  // namespace engine

#pragma once

#include <string>

#include "engine/audio/audio_stream.h"

namespace engine::stream_library {

/// The stream of that name, made once and cached: res/sounds/<name>.wav when that file exists,
/// else a generated sound ("click", "shot_rifle", "beep:<hz>:<seconds>", "noise:<seconds>"...).
/// An unknown name prints one console line and gives 0.1 s of silence.
StreamRef get(const std::string& name);
/// Whether `get` would find a file or a generator for the name.
bool is_known(const std::string& name);
/// A WAV file converted to mono float at MIX_RATE; nullptr and one console line on failure.
StreamRef load_wav(const std::string& path, const std::string& name);
/// Forgets every cached stream (after the res/ folder changes).
void clear_cache();

}  // namespace engine::stream_library

#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Sample rate of every stream and of the mixer's output (frames per second).
constexpr int MIX_RATE = 44100;

/// A mono float sound held in memory at MIX_RATE, shared by every voice that plays it.
struct AudioStream {
    std::string name;
    std::vector<float> samples;
    bool loop = false;  // streams made to loop (an engine hum) loop even when the player does not ask

    /// Length in seconds at pitch 1.
    double length() const { return double(samples.size()) / MIX_RATE; }
};

using StreamRef = std::shared_ptr<const AudioStream>;

}  // namespace engine

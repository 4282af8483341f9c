#pragma once

#include <string>
#include <vector>

#include "engine/core/variant.h"

namespace engine {

/// One key of a track; for method tracks the value is {"method": name, "args": Array}.
struct AnimationKey {
    double time;
    Variant value;
    double transition = 1.0;  // easing curve of the segment that starts here (1: linear)
};

/// A track: values of one member ("Node/Child:member") or calls of methods on one node ("Node").
struct AnimationTrack {
    enum Kind { VALUE, METHOD } kind = VALUE;
    NodePath path;
    bool interpolate = true;  // false: values jump at each key
    std::vector<AnimationKey> keys;  // by time
};

/// A named animation of an AnimationPlayer.
struct Animation {
    std::string name;
    double length = 1.0;  // s
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

}  // namespace engine

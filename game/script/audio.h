#pragma once

#include <string>

#include "engine/core/vector2.h"
#include "engine/scene/node.h"

namespace game {

/// An instance of the scene named `path`, or none (quietly) when no such scene file exists; a
/// file that exists but is broken is reported by the loader.
engine::Node* instantiate_if_present(const std::string& path);

/// The sound spawner `audio`: plays one-shot sound scenes under the root, where they outlive a
/// change of scene.
class Audio : public engine::Node {
    GCLASS(Audio, engine::Node)

public:
    /// Plays the sound scene at `path` at world `position` (ignored by sounds without a place);
    /// a path that does not load plays nothing, quietly.
    void sound(const std::string& path, engine::Vector2 position);

    static void bind(engine::Binder<Audio>& b);
};

/// `sound` of the `audio` of `from`'s tree, when there is one.
void play_sound(const engine::Node* from, const std::string& path, engine::Vector2 position);

}  // namespace game

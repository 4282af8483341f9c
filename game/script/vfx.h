#pragma once

#include <string>

#include "engine/core/vector2.h"
#include "engine/scene/node.h"

namespace game {

/// The effect spawner `vfx`: adds one-shot effect scenes to the current scene while the
/// profile's `particles` setting is on.
class Vfx : public engine::Node {
    GCLASS(Vfx, engine::Node)

public:
    /// Spawns the effect scene at `path` at world position `where` and starts its emitter.
    void particle(const std::string& path, engine::Vector2 where);

    static void bind(engine::Binder<Vfx>& b);
};

/// `particle` of the `vfx` of `from`'s tree, when there is one.
void spawn_particle(const engine::Node* from, const std::string& path, engine::Vector2 where);

}  // namespace game

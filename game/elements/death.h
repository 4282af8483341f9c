#pragma once

#include "engine/scene/node2d.h"

namespace game {

/// The retry overlay `elements/death`, added where the player fell for good: its try button
/// reloads the scene.
class Death : public engine::Node2D {
    GCLASS(Death, engine::Node2D)

public:
    /// Reloads the current scene at the end of the frame, once however often it is asked.
    void end();
    void _on_try_pressed();

    static void bind(engine::Binder<Death>& b);

private:
    bool ended = false;
};

}  // namespace game

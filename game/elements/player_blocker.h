#pragma once

#include "engine/scene/node2d.h"

namespace game {

/// The player blocker `elements/player_blocker`: a node that mission scenes place over the bodies
/// that bar the player's way, and that their animations remove when the way opens.
class PlayerBlocker : public engine::Node2D {
    GCLASS(PlayerBlocker, engine::Node2D)

public:
    /// Frees the blocker, and with it what blocks the way, at the end of the frame.
    void destroy();

    static void bind(engine::Binder<PlayerBlocker>& b);
};

}  // namespace game

#pragma once

#include "engine/scene/node2d.h"
#include "engine/scene/task.h"

namespace game {

/// The start scene `scenes/boot`, the first scene of the game: fullscreen, a short wait on the
/// studio's card, then the exit node `early_access`.
class Boot : public engine::Node2D {
    GCLASS(Boot, engine::Node2D)

public:
    static constexpr double WAIT = 2.0;  // s on the card

    void _ready() override;
    /// Leaves for the early-access card.
    void process_eula();

    static void bind(engine::Binder<Boot>& b);

private:
    engine::Task wait_then_leave();
};

}  // namespace game

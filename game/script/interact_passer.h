#pragma once

#include "engine/core/handle.h"
#include "engine/scene/node2d.h"

namespace game {

/// A passer `script/interact_passer`, put on a node that carries a prompt `interact` and joins
/// group `interactable` in its scene: it hands one use on to `pass_to`. Pointing at a corpse
/// ("dead_infectable") it is offered only once the corpse has turned; pointing at anything else it
/// withdraws the first time it is offered.
class InteractPasser : public engine::Node2D {
    GCLASS(InteractPasser, engine::Node2D)

public:
    static constexpr double CORPSE_PROMPT_DROP = 70.0;  // units below the passer

    engine::Handle<engine::Node2D> pass_to;

    void show_interact_ui();
    void hide_interact_ui();
    void interacted();

    static void bind(engine::Binder<InteractPasser>& b);

private:
    void withdraw();
};

}  // namespace game

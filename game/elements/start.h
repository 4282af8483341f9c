#pragma once

#include "engine/scene/animation_player.h"
#include "engine/scene/node.h"

namespace game {

/// The opening of a scene `elements/start`: plays its animation "start" on `anim` once ready.
class Start : public engine::Node {
    GCLASS(Start, engine::Node)

public:
    double speed_scale = 1.0;

    void _ready() override;

    static void bind(engine::Binder<Start>& b);
};

/// The animation player `anim` of a level-flow node, set to play at `speed_scale`; none.
engine::AnimationPlayer* paced_anim(engine::Node* node, double speed_scale);

}  // namespace game

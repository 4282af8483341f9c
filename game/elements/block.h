#pragma once

#include "engine/physics/static_body_2d.h"

namespace game {

/// A block `elements/block`: a wall whose collision shape `col` a mission switches off and on;
/// it starts as `default_disabled` says (off by default: its trigger block closes it).
class Block : public engine::StaticBody2D {
    GCLASS(Block, engine::StaticBody2D)

public:
    bool default_disabled = true;

    void _ready() override;

    /// Switches the shape off (true) or on (false) at the end of the frame, outside the physics
    /// callbacks that ask for it.
    void change_disabled(bool what);

    static void bind(engine::Binder<Block>& b);
};

}  // namespace game

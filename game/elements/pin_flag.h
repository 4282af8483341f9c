#pragma once

#include <string>

#include "engine/scene/node2d.h"

namespace game {

/// A flag planted on a map `elements/pin_flag`; its animations (`anim`) and its sound (`pop`)
/// are played by the scene's tracks.
class PinFlag : public engine::Node2D {
    GCLASS(PinFlag, engine::Node2D)

public:
    bool start_onready = false;

    void _ready() override;
    void anim_play(const std::string& what);
    void pop();

    static void bind(engine::Binder<PinFlag>& b);
};

}  // namespace game

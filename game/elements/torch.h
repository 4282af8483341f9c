#pragma once

#include "engine/scene/node2d.h"

namespace game {

/// A torch on a post (`elements/torch`): placed burning (`burned`) it shows its burning picture
/// from the start; `night_react`, called by the scene's tracks as night falls, lights it.
class Torch : public engine::Node2D {
    GCLASS(Torch, engine::Node2D)

public:
    static constexpr const char* BURNING_PICTURE = "sprites/torch_burned";

    bool burned = false;

    void _ready() override;

    void night_react();
    void _show_burning();

    static void bind(engine::Binder<Torch>& b);
};

}  // namespace game

#pragma once

#include "engine/scene/node2d.h"

namespace game {

/// The disclaimer `scenes/disclaimer`: continue leads to the agreement on a phone that has not
/// accepted it (exit node `exit_eula`), else on (exit node `exit`); quit ends the game.
class Disclaimer : public engine::Node2D {
    GCLASS(Disclaimer, engine::Node2D)

public:
    void _ready() override;

    void _on_button_pressed();
    void _on_exit_pressed();

    static void bind(engine::Binder<Disclaimer>& b);
};

}  // namespace game

#pragma once

#include <string>

#include "engine/scene/node2d.h"

namespace game {

/// A pin on a map `elements/pin`: its head `color` shows `pin_<color>`, and the mark on it
/// (`color/symbol`) `pin_symbol_<symbol>`.
class Pin : public engine::Node2D {
    GCLASS(Pin, engine::Node2D)

public:
    std::string color;
    std::string symbol;

    void _ready() override;

    static void bind(engine::Binder<Pin>& b);
};

}  // namespace game

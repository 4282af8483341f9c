#pragma once

#include "engine/scene/node.h"

namespace game {

/// The signal hub `s`: `gold_changed` and `food_changed`, emitted by `g`, heard by the counters.
class S : public engine::Node {
    GCLASS(S, engine::Node)

public:
    static void bind(engine::Binder<S>& b);
};

}  // namespace game

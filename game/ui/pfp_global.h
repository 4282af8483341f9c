#pragma once

#include "engine/scene/node2d.h"

namespace game {

/// The profile's portrait `ui/pfp_global`: the look saved in the profile, drawn like the player's
/// portrait, for screens that show the saved look without a player. Drawn at the end of its first
/// frame and again by `refresh`.
class PfpGlobal : public engine::Node2D {
    GCLASS(PfpGlobal, engine::Node2D)

public:
    void _ready() override;
    void refresh();

    static void bind(engine::Binder<PfpGlobal>& b);
};

}  // namespace game

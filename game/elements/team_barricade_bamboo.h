#pragma once

#include "game/elements/barricade_bamboo.h"

namespace game {

/// A bamboo barricade of one side placed by a scene (`elements/team_barricade_bamboo`): its
/// layers, set by its scene, say whom it stops and whose shots strike it. Broken, it bursts into
/// flying sticks and is gone.
class TeamBarricadeBamboo : public BambooBarricade {
    GCLASS(TeamBarricadeBamboo, BambooBarricade)

public:
    static constexpr double STICKS_RISE = 200.0;  // units above it

    static void bind(engine::Binder<TeamBarricadeBamboo>& b);

protected:
    void break_apart() override;
};

}  // namespace game

#pragma once

#include "game/script/team_shot.h"

namespace game {

/// The team .50 shot of gun turrets (`elements/team_50`): a rigid team shot whose burst deals
/// `damage` (100) to what its reach holds of the other side; it lingers 0.8 s once burst.
class Team50 : public RigidTeamShot {
    GCLASS(Team50, RigidTeamShot)

public:
    Team50();

    static void bind(engine::Binder<Team50>& b);
};

}  // namespace game

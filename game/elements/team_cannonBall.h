#pragma once

#include "game/script/team_shot.h"

namespace game {

/// The team cannon ball of gun turrets (`elements/team_cannonBall`): a rigid team shot whose
/// burst deals artillery damage (200) to what its reach holds of the other side; it lingers
/// 0.3 s once burst. Where it touches a shootable body it throws up dust and a sound by the
/// body's material (`dynamic_dust`, which its scene connects to its contact area).
class TeamCannonBall : public RigidTeamShot {
    GCLASS(TeamCannonBall, RigidTeamShot)

public:
    TeamCannonBall();

    void dynamic_dust(engine::Node* body);

    static void bind(engine::Binder<TeamCannonBall>& b);
};

}  // namespace game

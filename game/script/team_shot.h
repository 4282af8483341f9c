#pragma once

#include <string>

#include "engine/core/vector2.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/scene/task.h"

namespace game {

// What the team shots share (the team cannon ball, the team .50 shot and the artillery shell):
// 0.1 s after launch each arms, takes its team's masks on its contact area `area` and its reach
// `hurtbox`, and starts its `fuse`; its burst shows `explosion_sprite` and `dirt` in place of
// `sprite` and strikes what its reach holds on the other side.

constexpr double TEAM_SHOT_ARMING_TIME = 0.1;  // s

/// How a shot's burst strikes: the damage call on its victims, and whether it spares the player.
struct TeamStrike {
    const char* call;
    bool spares_player;
};

/// Where a shot was at the last two physics steps: its contact area reports a meeting a step
/// after the shot moved on, so the meeting lies on its way from the older place.
struct Trail {
    engine::Vector2 far, near;
    void start(engine::Vector2 at) { far = near = at; }
    void follow(engine::Vector2 at) {
        far = near;
        near = at;
    }
};

/// Waits 0.1 s, then arms `shot` by its members `armed`, `team` and `fuse_time`: the masks of its
/// team on its `area` and `hurtbox`, and its `fuse` started. Ends with the shot.
engine::Task arm_team_shot_after_launch(engine::Node* shot);

/// Arms `shot` now: the masks of `team` on its `area` and `hurtbox`, and its `fuse` started.
void arm_team_shot(engine::Node& shot, const std::string& team, double fuse_time);

/// The burst of `shot` when `armed` (which it clears): the look of it (`sprite` hidden, "fire" on
/// `explosion_sprite`, `dirt` while particles are on, the `fuse` stopped), the strike of its reach
/// (below), and the shot freed `remains_time` later. False, and nothing done, when not armed.
bool burst_team_shot(engine::Node& shot, bool& armed, const std::string& team, double damage,
                     const TeamStrike& strike, double remains_time);

/// Strikes every body, then every area, in the `hurtbox` of `shot`: from each, climbing through
/// its ancestors, the first node that offers the strike's call and has a `team` other than the
/// shot's takes it with `damage`, and the climb ends; a node without a team, or of the shot's, is
/// passed over. A shot that spares the player ends a climb at the first node in group `player`
/// that offers `damage`. A victim is struck once for each of its bodies and areas in reach.
/// How many strikes there were.
int strike_team_shot_reach(engine::Node& shot, const std::string& team, double damage, const TeamStrike& strike);

/// Puts `shot` back where its contact area first touched `other` on its way from the global point
/// `from` to where it is now, so that a fast shot bursts where its contact began; it stays where
/// it is when the way never touches `other`.
void back_to_first_contact(engine::Node2D& shot, engine::Vector2 from, const engine::Node* other);

/// The two rigid team shots, fired with the velocity their gun gives them: `fuse_time`, `team`,
/// the arming and the burst; each kind binds its own `damage` and says how it strikes and how long
/// it lingers once burst. A burst shot stops where it burst and freezes at the end of the frame.
class RigidTeamShot : public engine::RigidBody2D {
    GCLASS(RigidTeamShot, engine::RigidBody2D)

public:
    double fuse_time = 15.0;  // s from arming to the burst of a shot that met nothing
    std::string team = "ally";
    double damage = 0.0;
    bool armed = false;

    void _ready() override;
    void _physics_process(double delta) override;

    /// The blast chain: bursts an armed shot once; does nothing otherwise.
    void explode();

    void _on_area_body_entered(engine::Node* body);
    void _on_area_area_entered(engine::Node* area);

    static void bind(engine::Binder<RigidTeamShot>& b);

protected:
    RigidTeamShot(TeamStrike strike, double damage, double remains_time)
        : damage(damage), strike(strike), remains_time(remains_time) {}

private:
    TeamStrike strike;
    double remains_time;  // s a burst shot lingers before it is freed
    Trail trail;

    void burst_at_contact(const engine::Node* other);
};

}  // namespace game

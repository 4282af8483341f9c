/*
 * Arms, bursts and places shots that belong to a team. After a short delay a launched shot is
 * armed: its areas get their team and its fuse starts. A burst disarms the shot, swaps its sprite
 * for the explosion, strikes what the hurtbox overlaps and frees the node later. RigidTeamShot
 * ties these steps to a rigid body, and on contact first moves back along its trail to where it
 * touched.
 */
#include "game/script/team_shot.h"

#include "engine/core/message_queue.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/scene/timer.h"
#include "game/script/damageable.h"
#include "game/script/g.h"
#include "game/script/spawning.h"
#include "game/script/teams.h"

namespace game {

namespace {

constexpr int MAX_MET = 64;  // shapes a contact area's way is searched through

// Climbs from the touched node through its parents, since the node hit is often just a part of the
// target. A node of the shot's own team does not end the climb; the first one of another team
// takes the damage, and nothing above it is struck.
bool strike_climbing(engine::Node* from, const std::string& team, double damage, const TeamStrike& strike) {
    for (engine::Node* n = from; n; n = n->get_parent()) {
        // Reaching a player ends the climb, so nothing above the player is struck through it
        // either.
        if (strike.spares_player && n->is_in_group("player") && n->has_method("damage"))
            return false;
        if (n->has_method(strike.call) && n->has_member("team") && n->get("team").to_string() != team) {
            n->call(strike.call, damage);
            return true;
        }
    }
    return false;
}

}  // namespace

engine::Task arm_team_shot_after_launch(engine::Node* shot) {
    co_await engine::wait(shot, TEAM_SHOT_ARMING_TIME, false);
    // The maker may have set the team after adding the shot: it is read now.
    shot->set("armed", true);
    // Team and fuse time are read by member name, so the shot's class has to expose both, as well
    // as armed.
    arm_team_shot(*shot, shot->get("team").to_string(), shot->get("fuse_time").as_float());
}

void arm_team_shot(engine::Node& shot, const std::string& team, double fuse_time) {
    for (const char* reach : {"area", "hurtbox"})
        if (auto* area = shot.get_node_as<engine::CollisionObject2D>(reach))
            teams::apply_team(*area, teams::Role::TEAM_SHOT, team);
    if (auto* fuse = shot.get_node_as<engine::Timer>("fuse"))
        fuse->start(fuse_time);
}

// Returns true for the one call that bursts the shot, so callers can add their own effects exactly
// once.
bool burst_team_shot(engine::Node& shot, bool& armed, const std::string& team, double damage,
                     const TeamStrike& strike, double remains_time) {
    if (!armed)
        return false;
    // Cleared through the reference before anything is struck: damage dealt below may lead back to
    // this shot, and that second call then stops at the check above.
    armed = false;
    if (auto* fuse = shot.get_node_as<engine::Timer>("fuse"))
        fuse->stop();
    if (auto* sprite = shot.get_node_as<engine::CanvasItem>("sprite"))
        sprite->hide();
    if (auto* fire = shot.get_node_as<engine::CanvasItem>("explosion_sprite")) {
        fire->show();
        call_if_offered(fire, "play", {"fire"});
    }
    const G* g = G::of(&shot);
    // Without a G there is no particle setting to consult, and the dirt stays off.
    set_if_member(shot.get_node_or_null("dirt"), "emitting", g && g->particles);
    strike_team_shot_reach(shot, team, damage, strike);
    // The node outlives its burst by remains_time, which leaves the explosion time to be seen.
    free_after(&shot, remains_time);
    return true;
}

// Tries the overlapping bodies first, then the areas, and returns how many strikes landed; 0 when
// there is no hurtbox.
int strike_team_shot_reach(engine::Node& shot, const std::string& team, double damage, const TeamStrike& strike) {
    auto* hurtbox = shot.get_node_as<engine::Area2D>("hurtbox");
    if (!hurtbox)
        return 0;
    int struck = 0;
    for (bool areas : {false, true})
        for (engine::Node* reached : hurtbox->overlapping_nodes(areas))
            struck += strike_climbing(reached, team, damage, strike);
    return struck;
}

// Sweeps the contact shape again along the way from `from` to the present position and puts the
// shot where it met `other`. When the sweep does not find `other`, the shot stays where it is.
void back_to_first_contact(engine::Node2D& shot, engine::Vector2 from, const engine::Node* other) {
    auto* area = shot.get_node_as<engine::Area2D>("area");
    engine::PhysicsWorld* world = area ? area->physics_world() : nullptr;
    if (!world || !other)
        return;
    // The first collision shape child stands for the whole area; further shapes are not swept.
    const engine::CollisionShape2D* shape = nullptr;
    for (const engine::Node* child : area->get_children())
        if ((shape = dynamic_cast<const engine::CollisionShape2D*>(child)))
            break;
    if (!shape)
        return;
    const engine::Vector2 way = shot.get_global_position() - from;
    engine::Transform2D start = shape->get_global_transform();
    // Shifting the shape back by the way travelled, rather than setting it to `from`, keeps its
    // own offset from the shot.
    start.origin -= way;
    const engine::QueryFilter filter{uint32_t(area->get_collision_mask()), {}, true, true, false};
    for (const engine::QueryHit& hit : world->cast_shape(shape->describe(), start, way, filter, MAX_MET)) {
        // Hits on anything else are passed over. Going from x 0 to x 100 with `other` met at
        // fraction 0.4 puts the shot at x 40.
        if (hit.collider == other->get_instance_id()) {
            shot.set_global_position(from + way * hit.fraction);
            return;
        }
    }
}

// ---- The rigid team shots --------------------------------------------------------------------

void RigidTeamShot::bind(engine::Binder<RigidTeamShot>& b) {
    // These names are also used by arm_team_shot_after_launch, which sets armed and reads team and
    // fuse_time through them.
    BIND_SETTING(b, fuse_time, 15.0);
    BIND_SETTING(b, team, "ally");
    BIND_SETTING(b, armed, false);
    BIND_METHOD(b, explode);
    BIND_METHOD(b, _on_area_body_entered);
    BIND_METHOD(b, _on_area_area_entered);
}

void RigidTeamShot::_ready() {
    trail.start(get_global_position());
    arm_team_shot_after_launch(this);
}

void RigidTeamShot::_physics_process(double) { trail.follow(get_global_position()); }

void RigidTeamShot::explode() {
    if (!burst_team_shot(*this, armed, team, damage, strike, remains_time))
        return;
    // The motion stops at once, while the freeze waits for the deferred calls, because explode can
    // run inside a contact callback.
    set_linear_velocity(engine::Vector2());
    call_deferred("set_freeze", true);
}

void RigidTeamShot::_on_area_body_entered(engine::Node* body) { burst_at_contact(body); }
void RigidTeamShot::_on_area_area_entered(engine::Node* area) { burst_at_contact(area); }

void RigidTeamShot::burst_at_contact(const engine::Node* other) {
    // explode checks this too, but without the check here an unarmed shot would be moved back at a
    // contact and then not burst.
    if (!armed)
        return;
    back_to_first_contact(*this, trail.far, other);
    explode();
}

}  // namespace game

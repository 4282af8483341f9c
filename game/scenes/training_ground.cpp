/*
 * Turns two events of the scene, a touchdown and a player's respawn, into fixed goal texts. Both
 * handlers go through update_goal, which looks up the child goal anew on each call and reaches its
 * method by name, so this class needs no knowledge of the banner's type.
 */
#include "game/scenes/training_ground.h"

#include "game/script/damageable.h"
#include "game/script/mission_hooks.h"

namespace game {

REGISTER_CLASS(TrainingGround, "scenes/training_ground")

namespace {
constexpr const char* GOAL_AT_THE_TOP = "Go through the gate to the yard, or try the thorns";
constexpr const char* GOAL_AFTER_RESPAWN = "Mind the thorns: lives are few";
}  // namespace

void TrainingGround::bind(engine::Binder<TrainingGround>& b) {
    BIND_METHOD(b, _on_touchdown_touchdown);
    BIND_METHOD(b, _on_player_player_respawned);
}

void TrainingGround::_ready() { connect_mission_hooks(this); }

void TrainingGround::_on_touchdown_touchdown() { update_goal(GOAL_AT_THE_TOP); }
void TrainingGround::_on_player_player_respawned() { update_goal(GOAL_AFTER_RESPAWN); }

void TrainingGround::update_goal(const std::string& what) {
    call_if_offered(get_node_or_null("goal"), "update_goal", {what});
}

}  // namespace game

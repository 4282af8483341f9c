/*
 * Hands the base shot its damage method, amount and lingering time; the setting's default shares
 * the constructor's constant.
 */
#include "game/elements/team_50.h"

namespace game {

namespace {

constexpr double DAMAGE = 100.0;
constexpr double REMAINS_TIME = 0.8;  // s

}  // namespace

REGISTER_CLASS(Team50, "elements/team_50")

Team50::Team50() : RigidTeamShot({"damage", false}, DAMAGE, REMAINS_TIME) {}

void Team50::bind(engine::Binder<Team50>& b) { BIND_SETTING(b, damage, DAMAGE); }

}  // namespace game

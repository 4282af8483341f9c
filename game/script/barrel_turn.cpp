/*
 * Turns a barrel by at most one step per call, working in degrees while the node's rotation stays
 * in radians.
 */
#include "game/script/barrel_turn.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace game {

namespace {

// Turns that fall short of the target by no more than rounding end on it.
constexpr double ANGLE_EPSILON = 1e-9;  // degrees

}  // namespace

bool turn_barrel_toward(const engine::Node2D& gun, engine::Node2D& barrel, engine::Vector2 target, double min_angle,
                        double max_angle, double speed, double delta) {
    const engine::Vector2 local = gun.get_global_transform().affine_inverse().xform(target);
    const double aimed = std::clamp(engine::rad_to_deg(std::atan2(local.y, local.x)), min_angle, max_angle);
    const double current = engine::rad_to_deg(barrel.rotation);
    // Wraps the difference into -180 to 180 so the turn takes the short way. From 170 to -170:
    // -340 + 540 = 200, less 180 leaves 20, not -340. The 540 also keeps fmod's input positive
    // here.
    const double difference = std::fmod(aimed - current + 540.0, 360.0) - 180.0;
    const double turn = speed * delta;
    if (std::abs(difference) <= turn + ANGLE_EPSILON) {
        barrel.rotation = engine::deg_to_rad(aimed);
        return true;
    }
    barrel.rotation = engine::deg_to_rad(current + std::copysign(turn, difference));
    return false;
}

}  // namespace game

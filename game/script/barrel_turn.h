#pragma once

#include "engine/core/vector2.h"
#include "engine/scene/node2d.h"

namespace game {

/// One physics step of a gun's barrel turning toward the world point `target`: the point's angle
/// seen from `gun` (in its own frame, so a mirrored gun turns the mirrored way), held within
/// `min_angle`..`max_angle` degrees, is approached by the shortest way at `speed` degrees per
/// second. True once the barrel has arrived: it then stands exactly on that angle.
bool turn_barrel_toward(const engine::Node2D& gun, engine::Node2D& barrel, engine::Vector2 target, double min_angle,
                        double max_angle, double speed, double delta);

}  // namespace game

#pragma once

#include <string>

#include "engine/physics/area_2d.h"
#include "engine/scene/task.h"

namespace game {

/// A burst of pellets (`elements/shotgun_projectile`): on entering the tree it fires
/// `pellet_count` shell bullets of its team from where it stands, fanned around its rotation, and
/// pops one frame later. It stays where it was placed.
class ShotgunProjectile : public engine::Area2D {
    GCLASS(ShotgunProjectile, engine::Area2D)

public:
    int pellet_count = 5;
    double spread_angle = 40.0;  // degrees
    std::string team;

    void _ready() override;

    /// Half the fan, in degrees: fewer pellets fan wider, ten fly straight.
    double fan_half_angle() const;

    static void bind(engine::Binder<ShotgunProjectile>& b);

private:
    engine::Task pop_next_frame();
    void add_pellet();
};

}  // namespace game

#pragma once

#include <string>

#include "engine/scene/node2d.h"

namespace game {

/// A placed marker that missions make fire (`elements/bullet_adder`): each `add_bullet()` sends
/// one bullet of `bullet_type` from where it stands, along its rotation turned by its spread.
class BulletAdder : public engine::Node2D {
    GCLASS(BulletAdder, engine::Node2D)

public:
    std::string bullet_type = "heavy";  // "light", "heavy" or "shell": the scene elements/bullet_<type>
    std::string team = "ally";
    int penetrating_power = 1;
    double spread = 0.0;  // percent, as on a firearm

    void add_bullet();

    static void bind(engine::Binder<BulletAdder>& b);
};

}  // namespace game

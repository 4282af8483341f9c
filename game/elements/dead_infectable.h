#pragma once

#include <string>

#include "engine/scene/node2d.h"

namespace game {

/// The corpse a dying person leaves, `elements/dead_infectable`, as it stands until the ragdoll
/// comes: the figure lying on the ground in the clothes and skin it was handed, keeping the
/// hand-over's fields and wounds.
class DeadInfectable : public engine::Node2D {
    GCLASS(DeadInfectable, engine::Node2D)

public:
    std::string pose = "stand";
    std::string equipped_hair = "flat";
    std::string equipped_top = "kestoval";
    std::string equipped_bottom = "kestoval";
    std::string equipped_foot = "boots";
    double skin_shade = 0.85;
    bool hit_head = false, hit_body = false, hit_leg_left = false, hit_leg_right = false, hit_shin_left = false,
         hit_shin_right = false;
    bool pulverized = false;
    bool infected = false;
    bool infected_already = false;
    bool canDecay = true;

    /// The allied corpse layer for the parts; the lying figure has none.
    void isAlly();
    /// Lies the other way round.
    void faceLeft();

    static void bind(engine::Binder<DeadInfectable>& b);
};

}  // namespace game

#include "game/elements/dead_infectable.h"

#include <cmath>

namespace game {

REGISTER_CLASS(DeadInfectable, "elements/dead_infectable")

void DeadInfectable::bind(engine::Binder<DeadInfectable>& b) {
    BIND_SETTING(b, pose, "stand");
    BIND_SETTING(b, equipped_hair, "flat");
    BIND_SETTING(b, equipped_top, "kestoval");
    BIND_SETTING(b, equipped_bottom, "kestoval");
    BIND_SETTING(b, equipped_foot, "boots");
    BIND_SETTING(b, skin_shade, 0.85);
    BIND_SETTING(b, hit_head, false);
    BIND_SETTING(b, hit_body, false);
    BIND_SETTING(b, hit_leg_left, false);
    BIND_SETTING(b, hit_leg_right, false);
    BIND_SETTING(b, hit_shin_left, false);
    BIND_SETTING(b, hit_shin_right, false);
    BIND_SETTING(b, pulverized, false);
    BIND_SETTING(b, infected, false);
    BIND_SETTING(b, infected_already, false);
    BIND_SETTING(b, canDecay, true);
    BIND_METHOD(b, isAlly);
    BIND_METHOD(b, faceLeft);
}

void DeadInfectable::isAlly() {}

void DeadInfectable::faceLeft() { scale.x = -std::abs(scale.x); }

}  // namespace game

/*
 * Fires one bullet per call: the scene path is built from `bullet_type`, the launch data from the
 * settings and the marker's global transform, and a launch that fails is only logged.
 */
#include "game/elements/bullet_adder.h"

#include "engine/core/console.h"
#include "game/script/bullet.h"
#include "game/script/firearm.h"

namespace game {

REGISTER_CLASS(BulletAdder, "elements/bullet_adder")

void BulletAdder::bind(engine::Binder<BulletAdder>& b) {
    BIND_SETTING(b, bullet_type, "heavy");
    BIND_SETTING(b, team, "ally");
    BIND_SETTING(b, penetrating_power, 1);
    BIND_SETTING(b, spread, 0.0);
    BIND_METHOD(b, add_bullet);
}

void BulletAdder::add_bullet() {
    if (!is_inside_tree())
        return;  // a marker out of the scene has nowhere to fire into
    const std::string path = "elements/bullet_" + bullet_type;
    // Global position and rotation are read at each shot, so a marker under a moving or turning
    // parent fires from where it is now.
    const BulletLaunch launch{team, penetrating_power, get_global_position(),
                              get_global_rotation() + spread_angle(spread)};
    if (!launch_bullet(this, path, launch))
        engine::console::warn(get_name() + ": no bullet scene " + path + ", nothing fired");
}

}  // namespace game

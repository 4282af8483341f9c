/*
 * Drives the boat left, setting its velocity afresh each tick so that no collision slows it for
 * good.
 */
#include "game/elements/boat.h"

namespace game {

REGISTER_CLASS(Boat, "elements/boat")

void Boat::bind(engine::Binder<Boat>& b) { BIND_SETTING(b, speed, 500.0); }

void Boat::_physics_process(double) {
    velocity = engine::Vector2(-speed, 0.0);
    move_and_slide();
}

}  // namespace game

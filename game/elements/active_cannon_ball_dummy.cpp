/*
 * Turns a contact or the end of the allowed flight time into a single `landed` report. Both
 * contact handlers and the clock lead to `resolve`, which lets only the first of them through.
 */
#include "game/elements/active_cannon_ball_dummy.h"

namespace game {

REGISTER_CLASS(ActiveCannonBallDummy, "elements/active_cannon_ball_dummy")

void ActiveCannonBallDummy::bind(engine::Binder<ActiveCannonBallDummy>& b) {
    BIND_SETTING(b, target_pos, engine::Vector2());
    BIND_SETTING(b, tolerance, 20.0);
    BIND_SETTING(b, max_flight_time, 5.0);
    BIND_SETTING(b, elapsed, 0.0);
    BIND_SETTING(b, resolved, false);
    BIND_METHOD(b, _on_area_body_entered);
    BIND_METHOD(b, _on_area_area_entered);
    BIND_SIGNAL(b, landed);
}

void ActiveCannonBallDummy::_physics_process(double delta) {
    elapsed += delta;
    if (elapsed >= max_flight_time)
        resolve();
}

void ActiveCannonBallDummy::_on_area_body_entered(engine::Node*) { resolve(); }
void ActiveCannonBallDummy::_on_area_area_entered(engine::Node*) { resolve(); }

void ActiveCannonBallDummy::resolve() {
    if (resolved)
        return;
    // Set before the signal goes out: the ball lives on until the end of the frame, and another
    // contact must not report again.
    resolved = true;
    const double distance = get_global_position().distance_to(target_pos);
    engine::Dictionary report;
    // The limit is inclusive: at a tolerance of 20, a distance of 20 is reachable and 20.5 is not.
    // A ball that timed out in mid-air is judged the same way, from where it is then.
    report.set("reachable", distance <= tolerance);
    report.set("distance", distance);
    emit_signal("landed", report);
    queue_free();
}

}  // namespace game

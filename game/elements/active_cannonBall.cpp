/*
 * Runs the life of one shot: it waits out the arming delay, starts the fuse and bursts at the
 * first trigger after that. The flag `armed` is the only gate, and the burst closes it again.
 */
#include "game/elements/active_cannonBall.h"

#include "engine/scene/timer.h"
#include "game/elements/effects_cannonExplosion.h"
#include "game/script/spawning.h"

namespace game {

REGISTER_CLASS(ActiveCannonBall, "elements/active_cannonBall")

void ActiveCannonBall::bind(engine::Binder<ActiveCannonBall>& b) {
    BIND_SETTING(b, fuse_time, 15.0);
    BIND_SETTING(b, armed, false);
    BIND_METHOD(b, explode);
    BIND_METHOD(b, _on_area_body_entered);
    BIND_METHOD(b, _on_area_area_entered);
}

void ActiveCannonBall::_ready() { arm_after_launch(); }

void ActiveCannonBall::explode() {
    if (!armed)
        return;
    // Cleared before the blast is added, so a blast that calls back into this ball finds it
    // already spent.
    armed = false;
    if (auto* fuse = get_node_as<engine::Timer>("fuse"))
        fuse->stop();
    add_cannon_blast(this, get_global_position());
    hide();
    if (engine::Node* area = get_node_or_null("area"))
        area->queue_free();
    // Deferred because a contact callback may be running, and physics state should not change in
    // the middle of it.
    call_deferred("set_freeze", true);
    free_after(this, REMAINS_TIME);
}

void ActiveCannonBall::_on_area_body_entered(engine::Node*) { explode(); }
void ActiveCannonBall::_on_area_area_entered(engine::Node*) { explode(); }

engine::Task ActiveCannonBall::arm_after_launch() {
    co_await engine::wait(this, ARMING_TIME, false);
    armed = true;
    // The fuse counts from arming: with the defaults, an untouched ball bursts about 15.1 s after
    // launch.
    if (auto* fuse = get_node_as<engine::Timer>("fuse"))
        fuse->start(fuse_time);
}

}  // namespace game

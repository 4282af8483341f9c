/*
 * Takes a structure apart on a schedule. destroy removes the standing block and starts one
 * fall_after task per part found; each task then waits, unfreezes its part, plays the crash and
 * later frees the part, independently of the others.
 */
#include "game/script/rigid_parts_explode.h"

#include <string>

#include "engine/core/handle.h"
#include "game/script/audio.h"
#include "game/script/service.h"

namespace game {

REGISTER_CLASS(RigidPartsExplode, "script/rigid_parts_explode")

void RigidPartsExplode::bind(engine::Binder<RigidPartsExplode>& b) {
    BIND_SETTING(b, max_parts, 5);
    BIND_SETTING(b, unfreeze_interval, 0.5);
    BIND_SETTING(b, lifetime, 5.0);
    BIND_SETTING(b, destroyed, false);
    BIND_METHOD(b, destroy);
}

void RigidPartsExplode::destroy() {
    if (destroyed)
        return;
    // Set before anything else happens, so a repeated call cannot start a second set of tasks on
    // the same parts.
    destroyed = true;
    if (engine::Node* block = get_node_or_null("block"))
        block->queue_free();
    // Parts are named from 1 but delayed from 0: with the defaults part1 has delay 0 and part5 has
    // 4 * 0.5 = 2 s.
    for (int i = 0; i < max_parts; ++i)
        if (auto* part = get_node_as<engine::RigidBody2D>("part" + std::to_string(i + 1)))
            fall_after(part, i, i * unfreeze_interval);
}

// The first part falls in the next frame, the others their interval apart.
engine::Task RigidPartsExplode::fall_after(engine::RigidBody2D* part, int index, double delay) {
    // The part may be freed during either wait, so it is looked up through the handle after each
    // one.
    engine::Handle<engine::RigidBody2D> held(part);
    if (delay > 0.0)
        co_await engine::wait(this, delay, false);
    else
        co_await engine::next_frame(this);
    engine::RigidBody2D* falling = held.get();
    if (!falling)
        co_return;
    falling->set_freeze(false);
    if (auto* audio = find_service<Audio>(this, "audio"))
        for (int crash = 0; crash < 2; ++crash)
            audio->sound(FALL_SOUND, get_global_position());
    if (lifetime <= 0.0)
        co_return;
    co_await engine::wait(this, lifetime, false);
    if (engine::RigidBody2D* fallen = held.get())
        fallen->queue_free();
    // The last index has the longest delay, so the structure goes after the earlier parts had
    // their time: 2 + 5 = 7 s after destroy with the defaults.
    if (index == max_parts - 1)
        queue_free();
}

}  // namespace game

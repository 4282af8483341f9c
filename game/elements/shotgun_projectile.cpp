/*
 * Queues one deferred call per pellet on becoming ready, and each call launches a bullet from the
 * node's place, at its rotation plus a random turn within the fan. The pop runs apart from that,
 * as a coroutine that resumes on the next frame. Both read the node's transform when they run, not
 * in `_ready`.
 */
#include "game/elements/shotgun_projectile.h"

#include "engine/core/math.h"
#include "engine/core/message_queue.h"
#include "engine/core/rng.h"
#include "engine/scene/scene_tree.h"
#include "game/script/audio.h"
#include "game/script/bullet.h"

namespace game {

namespace {

constexpr const char* PELLET_SCENE = "elements/bullet_shell";
constexpr const char* POP_SOUND = "elements/sound_pop_light";

}  // namespace

REGISTER_CLASS(ShotgunProjectile, "elements/shotgun_projectile")

void ShotgunProjectile::bind(engine::Binder<ShotgunProjectile>& b) {
    BIND_SETTING(b, pellet_count, 5);
    BIND_SETTING(b, spread_angle, 40.0);
    BIND_SETTING(b, team, "");
}

void ShotgunProjectile::_ready() {
    pop_next_frame();
    // A count of zero or less queues nothing, and the pop still sounds.
    for (int i = 0; i < pellet_count; ++i)
        engine::MessageQueue::get().push(engine::Callable(this, [this](const engine::Array&) { add_pellet(); }));
}

// The defaults give 40 * (1 - 5 / 10) = 20 degrees to either side; a single pellet would get 36.
double ShotgunProjectile::fan_half_angle() const { return spread_angle * (1.0 - pellet_count / 10.0); }

engine::Task ShotgunProjectile::pop_next_frame() {
    co_await engine::next_frame(this);
    engine::Node* scene = get_tree()->get_current_scene();
    engine::Node* pop = scene ? instantiate_if_present(POP_SOUND) : nullptr;
    if (!pop)
        co_return;
    // The pop hangs under the current scene, so freeing this node does not cut it off.
    scene->add_child(pop);
    if (auto* placed = dynamic_cast<engine::Node2D*>(pop))
        placed->set_global_position(get_global_position());
}

void ShotgunProjectile::add_pellet() {
    // A negative half angle (more than ten pellets) draws from the same range.
    const double m = fan_half_angle();
    const double turn = engine::deg_to_rad(engine::rng().randf_range(-m, m));
    launch_bullet(this, PELLET_SCENE, {team, std::nullopt, get_global_position(), get_global_rotation() + turn});
}

}  // namespace game

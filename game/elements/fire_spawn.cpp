/*
 * Scatters patches of fire from a timer the node builds for itself. `spawn` only starts that
 * timer; each timeout then checks the quantity and the cap on live patches before it places one
 * and counts it. The tick that reaches a finite quantity stops the timer and starts a coroutine,
 * which later calls the affected nodes.
 */
#include "game/elements/fire_spawn.h"

#include <cmath>

#include "engine/audio/audio_stream_player_2d.h"
#include "engine/core/math.h"
#include "engine/core/rng.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "game/script/audio.h"
#include "game/script/listed.h"
#include "game/script/place_in_scene.h"

namespace game {

REGISTER_CLASS(FireSpawn, "elements/fire_spawn")

void FireSpawn::bind(engine::Binder<FireSpawn>& b) {
    BIND_SETTING(b, mode, int(INFINITE));
    BIND_SETTING(b, start_mode, int(MANUAL));
    BIND_SETTING(b, quantity, 10);
    BIND_SETTING(b, spawn_rate, 1.0);
    BIND_SETTING(b, fire_life, 5.0);
    BIND_SETTING(b, scene, std::string());
    BIND_SETTING(b, affected_nodes, engine::Array());
    BIND_SETTING(b, action, std::string());
    BIND_SETTING(b, spawned_count, 0);
    BIND_METHOD(b, spawn);
    BIND_METHOD(b, _on_spawn_timer_timeout);
}

void FireSpawn::_ready() {
    timer = new engine::Timer();
    timer->set_name("spawn_timer");
    timer->process_callback = engine::Timer::TIMER_PROCESS_PHYSICS;
    // A period of nothing would be a timer that never waits: one physics step is the least.
    timer->set_wait_time(spawn_rate > 0.0 ? spawn_rate : engine::SceneTree::PHYSICS_DT);
    add_child(timer);
    timer->connect("timeout", engine::Callable(this, "_on_spawn_timer_timeout"));
    // The timer must exist and be in the tree by now, since `spawn` starts it.
    if (start_mode == AUTO)
        spawn();
}

void FireSpawn::spawn() {
    auto* crackle = get_node_as<engine::AudioStreamPlayer2D>("audio");
    if (crackle && !crackle->is_playing())
        crackle->play(0.0);
    if (timer)
        timer->start();
}

void FireSpawn::_on_spawn_timer_timeout() {
    // Catches a finite spawner started again after it finished, or one with a quantity of 0: it
    // stops without a patch and without calling the affected nodes.
    if (mode == FINITE && spawned_count >= quantity) {
        timer->stop();
        return;
    }
    // A tick at the cap is not counted, so a finite spawner keeps ticking and still places its
    // full quantity later.
    if (get_tree() && int(get_tree()->get_nodes_in_group(PATCH_GROUP).size()) >= MAX_PATCHES)
        return;
    place_patch();
    ++spawned_count;
    if (mode == FINITE && spawned_count >= quantity) {
        timer->stop();
        tell_affected();
    }
}

// Uniform over the disc: the square root spreads the distances as the area grows.
engine::Vector2 FireSpawn::random_point() const {
    const auto* col = get_node_as<engine::CollisionShape2D>("col");
    // Only the x scale counts, so the disc stays round; without `col` the radius is 0 and patches
    // land on the spawner itself.
    const double radius = (col ? col->radius : 0.0) * get_global_scale().x;
    const double angle = engine::rng().randf_range(0.0, 2.0 * engine::PI);
    // A draw of 0.25 gives half the radius, and the inner half holds a quarter of the area.
    const double distance = std::sqrt(engine::rng().randf()) * radius;
    return get_global_position() + engine::Vector2::from_angle(angle) * distance;
}

void FireSpawn::place_patch() {
    engine::Node* patch = instantiate_if_present(scene);
    if (!patch)
        return;
    if (patch->has_member("life"))
        patch->set("life", fire_life);
    if (auto* drawn = dynamic_cast<engine::CanvasItem*>(patch))
        drawn->z_index = z_index + 2;
    place_in_current_scene(this, patch, random_point());
}

engine::Task FireSpawn::tell_affected() {
    co_await engine::wait(this, fire_life, false);
    if (action.empty())
        co_return;
    // Entries and `action` are read after the wait, so changes made meanwhile count; entries
    // without that method are skipped.
    for (const engine::Variant& entry : affected_nodes)
        if (auto* node = listed<engine::Node>(*this, entry); node && node->has_method(action))
            node->call_deferred(action);
}

}  // namespace game

/*
 * Rains shells from a coroutine that spawns one per turn until `quantity` is reached or
 * `ceasefire` clears `keep_firing`. While `firing` marks a run in progress, `keep_firing` is the
 * request to go on. Each turn picks the point and heading at once but leaves the making of the
 * shell to the message queue, and the sound is chosen separately.
 */
#include "game/elements/barrage.h"

#include "engine/audio/audio_stream_player_2d.h"
#include "engine/core/math.h"
#include "engine/core/message_queue.h"
#include "engine/core/rng.h"
#include "engine/physics/collision_shape_2d.h"
#include "game/script/audio.h"
#include "game/script/place_in_scene.h"
#include "game/script/spawning.h"

namespace game {

REGISTER_CLASS(Barrage, "elements/barrage")

void Barrage::bind(engine::Binder<Barrage>& b) {
    BIND_SETTING(b, start_mode, int(MANUAL));
    BIND_SETTING(b, shell_scene, "");
    BIND_SETTING(b, team, "ally");
    BIND_SETTING(b, texture, "");
    BIND_SETTING(b, quantity, 0);
    BIND_SETTING(b, fire_delay, 0.1);
    BIND_SETTING(b, rotation_variance, 0.0);
    BIND_SETTING(b, sfx_chance, 0.15);
    BIND_SETTING(b, sfx, engine::Array());
    BIND_SETTING(b, fired, 0);
    BIND_SETTING(b, firing, false);
    BIND_SETTING(b, keep_firing, false);
    BIND_METHOD(b, fire);
    BIND_METHOD(b, ceasefire);
    BIND_METHOD(b, random_point);
}

void Barrage::_ready() {
    if (start_mode == AUTO)
        fire();
}

void Barrage::fire() {
    // After `ceasefire` this stays true until the pending wait ends, so a `fire` in between is
    // ignored. It keeps two loops from sharing the `fired` counter.
    if (firing)
        return;
    firing = keep_firing = true;
    fired = 0;
    run();
}

// Ends the run before its next shell; a shell already on its way still comes.
void Barrage::ceasefire() { keep_firing = false; }

engine::Vector2 Barrage::random_point() const {
    const auto* col = get_node_as<engine::CollisionShape2D>("col");
    // Without a shape, shells fall on the barrage's own origin.
    if (!col)
        return engine::Vector2();
    engine::Rng& r = engine::rng();
    // Offsets run half the size to either side of the shape's centre: a width of 200 gives x from
    // -100 to 100. Only the shape's position is applied, not its rotation.
    if (col->shape == "rectangle")
        return col->position + engine::Vector2(r.randf_range(-col->size.x / 2, col->size.x / 2),
                                               r.randf_range(-col->size.y / 2, col->size.y / 2));
    // The capsule is treated as a box: radius 10 and height 60 give x from -10 to 10 and y from
    // -30 to 30.
    if (col->shape == "capsule")
        return col->position + engine::Vector2(r.randf_range(-col->radius, col->radius),
                                               r.randf_range(-col->height / 2, col->height / 2));
    return col->position;
}

engine::Task Barrage::run() {
    // The wait also follows the last shell: with a quantity of 3 and a delay of 0.1, `firing`
    // drops about 0.3 s after the start.
    while (keep_firing && (quantity == 0 || fired < quantity)) {
        spawn_shell();
        ++fired;
        if (fire_delay > 0) {
            co_await engine::wait(this, fire_delay, false);
        } else {
            // One frame of play: a pause holds the barrage as it holds its shells.
            do
                co_await engine::next_frame(this);
            while (!can_process());
        }
    }
    firing = false;
}

void Barrage::spawn_shell() {
    const engine::Vector2 at = get_global_transform().xform(random_point());
    const double heading =
        get_global_rotation() + engine::deg_to_rad(engine::rng().randf_range(-rotation_variance, rotation_variance));
    // Point and heading are captured by value, since these locals are gone when the queue runs.
    // Scene, team and texture are read through `this` at that later moment.
    engine::MessageQueue::get().push(engine::Callable(this, [this, at, heading](const engine::Array&) {
        engine::Node* shell = instantiate_if_present(shell_scene);
        if (!shell)
            return;
        // Set before the shell enters the scene, because a shell such as ArtilleryShell reads its
        // texture in `_ready`.
        set_if_member(shell, "team", team);
        if (!texture.empty())
            set_if_member(shell, "texture", texture);
        place_in_current_scene(this, shell, at, heading);
    }));
    sound_at(at);
}

void Barrage::sound_at(engine::Vector2 where) {
    if (engine::rng().randf() > sfx_chance)
        return;
    for (const engine::Variant& entry : sfx) {
        // The scene lists paths from the barrage; code may list the players themselves.
        engine::Object* listed =
            entry.get_if<engine::NodePath>() ? get_node_or_null(entry.as_node_path()) : entry.as_object();
        auto* player = dynamic_cast<engine::AudioStreamPlayer2D*>(listed);
        // A busy player is passed over, since moving it would drag along a sound still playing. If
        // all are busy, the shell is silent.
        if (player && !player->is_playing()) {
            player->set_global_position(where);
            player->play(0.0);
            return;
        }
    }
}

}  // namespace game

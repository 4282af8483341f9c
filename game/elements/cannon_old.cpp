/*
 * Runs a cycle of loading and firing around the flag `loaded`. A loose ball that enters the
 * validator is consumed and the mouth is blocked, then `load_soon` sets the flag after its wait.
 * `fuego` needs the flag and a soldier at the igniter; it clears the flag, opens the mouth and has
 * the ball added. The igniter is lit together with the flag, whereas the mouth is blocked from the
 * start of the wait.
 */
#include "game/elements/cannon_old.h"

#include "engine/core/math.h"
#include "engine/core/message_queue.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/ray_cast_2d.h"
#include "game/script/audio.h"
#include "game/script/damageable.h"
#include "game/script/place_in_scene.h"

namespace game {

namespace {

constexpr const char* BALL_SCENE = "elements/active_cannonBall";

// A cannon ball lying loose: one that somebody holds is not rolled in.
bool is_loose_cannon_ball(const engine::Node* body) {
    // `held` counts only where the body has such a member; a body without it passes as loose.
    return body && body->is_in_group("pickable") && body->is_in_group("ammo_cannon") &&
           !(body->has_member("held") && body->get("held").as_bool());
}

}  // namespace

REGISTER_CLASS(CannonOld, "elements/cannon_old")

void CannonOld::bind(engine::Binder<CannonOld>& b) {
    BIND_SETTING(b, loaded, false);
    BIND_SETTING(b, angle, 60.0);
    BIND_METHOD(b, fuego);
    BIND_METHOD(b, _on_validator_body_entered);
}

void CannonOld::_ready() {
    if (auto* barrel = get_node_as<engine::Node2D>("barrel"))
        barrel->rotation = engine::deg_to_rad(angle);
    // `loaded` is a setting, so a cannon can start loaded; igniter and mouth are brought in line
    // with it here.
    light_igniter(loaded);
    block_mouth(loaded);
}

void CannonOld::fuego() {
    if (!loaded || !soldier_at_igniter())
        return;
    call_if_offered(get_node_or_null("flash"), "play", {"flash"});
    call_if_offered(get_node_or_null("anim"), "play", {"fire"});
    loaded = false;
    // This only queues the call: `block_mouth(false)` below runs first, so the blocker is already
    // told to open when the ball is placed at the mouth.
    engine::MessageQueue::get().push(engine::Callable(this, [this](const engine::Array&) { add_ball(); }));
    light_igniter(false);
    block_mouth(false);
}

void CannonOld::_on_validator_body_entered(engine::Node* body) {
    if (!is_loose_cannon_ball(body))
        return;
    body->queue_free();
    if (loaded)
        return;
    block_mouth(true);
    load_soon();
}

engine::Task CannonOld::load_soon() {
    co_await engine::wait(this, LOADING_TIME, false);
    loaded = true;
    light_igniter(true);
}

bool CannonOld::soldier_at_igniter() const {
    auto* igniter = get_node_as<engine::RayCast2D>("barrel/igniter");
    if (!igniter || !igniter->enabled)
        return false;
    // Casts the ray now, so the answer holds for the moment of the order and not for an earlier
    // physics frame.
    igniter->force_raycast_update();
    const engine::Node* touched = igniter->is_colliding() ? igniter->get_collider() : nullptr;
    return touched && touched->is_in_group("soldier");
}

void CannonOld::light_igniter(bool lit) {
    if (auto* igniter = get_node_as<engine::RayCast2D>("barrel/igniter")) {
        igniter->enabled = lit;
        igniter->set_visible(lit);
    }
}

void CannonOld::block_mouth(bool blocked) {
    if (auto* shape = get_node_as<engine::CollisionShape2D>("barrel/mouth_blocker/shape"))
        shape->set_disabled(!blocked);
}

void CannonOld::add_ball() {
    const auto* mouth = get_node_as<engine::Node2D>("barrel/mouth_blocker");
    // Without the mouth node the ball appears at the cannon's own position and rotation.
    const engine::Node2D& at = mouth ? *mouth : *this;
    place_in_current_scene(this, instantiate_if_present(BALL_SCENE), at.get_global_position(), at.get_global_rotation());
}

}  // namespace game

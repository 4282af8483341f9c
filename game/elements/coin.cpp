/*
 * Takes a coin from the throw to the pickup. `_ready` throws it and has `motion` arm it later;
 * `armed` sets `pickable` and looks for a collector already in reach, and from then on the magnet
 * handler starts the glide. `collect` is tried on contact and again each physics frame for bodies
 * still touching, while `taken` keeps the gold from being added twice.
 */
#include "game/elements/coin.h"

#include "engine/core/rng.h"
#include "engine/render/sprite_2d.h"
#include "game/script/audio.h"
#include "game/script/g.h"
#include "game/script/service.h"

namespace game {

namespace {

constexpr const char* COLLECTOR = "coin_collector";
constexpr const char* PICTURE_PREFIX = "sprites/coin_";
constexpr const char* SOUND = "elements/coin_collect";

}  // namespace

REGISTER_CLASS(WorldCoin, "elements/coin")

void WorldCoin::bind(engine::Binder<WorldCoin>& b) {
    BIND_SETTING(b, coin_type, "gold");
    BIND_SETTING(b, amount, 0);
    BIND_SETTING(b, pickable, false);
    BIND_METHOD(b, collect);
    BIND_METHOD(b, _collected);
    BIND_METHOD(b, _on_obtain_body_entered);
    BIND_METHOD(b, _on_obtain_body_exited);
    BIND_METHOD(b, _on_magnet_body_entered);
    BIND_METHOD(b, _on_decay_timeout);
}

void WorldCoin::_ready() {
    auto& rng = engine::rng();
    // The y axis points down, hence the minus: a draw of 350 gives a vertical speed of -350, which
    // is upward.
    set_linear_velocity(engine::Vector2(rng.randf_range(-THROW_SIDEWAYS, THROW_SIDEWAYS),
                                        -rng.randf_range(THROW_UP_MIN, THROW_UP_MAX)));
    if (auto* sprite = get_node_as<engine::Sprite2D>("sprite"))
        sprite->set_texture(PICTURE_PREFIX + coin_type);
    motion.arm(this, [this] { armed(); });
}

void WorldCoin::_physics_process(double) {
    // A collector that touched the coin before it was armed causes no new enter event, so the
    // bodies still touching are tried again each frame.
    for (engine::Node* body : motion.touching())
        if (collect(body))
            return;
}

bool WorldCoin::collect(engine::Node* body) {
    if (taken || !pickable || !body || !body->is_in_group(COLLECTOR))
        return false;
    // Set before the gold changes, so that another touch before the coin is freed is turned away
    // at the top.
    taken = true;
    if (G* g = G::of(this))
        g->change_gold(amount, "+");
    pickable = false;
    motion.stop();
    // Deferred because `collect` can run inside a contact callback or the loop over
    // `motion.touching()`.
    call_deferred("_collected");
    return true;
}

void WorldCoin::_collected() {
    // Under the root, the clink goes on after the coin, and after the scene too.
    if (auto* audio = find_service<Audio>(this, "audio"))
        audio->sound(SOUND, get_global_position());
    queue_free();
}

void WorldCoin::_on_obtain_body_entered(engine::Node* body) {
    if (!body || !body->is_in_group(COLLECTOR))
        return;
    // Noted before the attempt, so that `_physics_process` can try the body again if the coin is
    // not armed yet.
    motion.touch(body);
    collect(body);
}

void WorldCoin::_on_obtain_body_exited(engine::Node* body) { motion.untouch(body); }

void WorldCoin::_on_magnet_body_entered(engine::Node* body) {
    if (pickable)
        pull_to(body);
}

void WorldCoin::_on_decay_timeout() {
    motion.stop();
    queue_free();
}

void WorldCoin::armed() {
    if (taken)
        return;
    pickable = true;
    // Collectors that entered the magnet before arming were ignored then, so those inside are gone
    // through now; the first that can be glided to wins.
    for (engine::Node* body : bodies_in(*this, "magnet"))
        if (pull_to(body))
            return;
}

bool WorldCoin::pull_to(engine::Node* body) {
    auto* target = dynamic_cast<engine::Node2D*>(body);
    if (taken || motion.gliding() || !target || !target->is_in_group(COLLECTOR))
        return false;
    // Held by the glide, not by the physics, until it ends.
    set_freeze(true);
    set_linear_velocity(engine::Vector2());
    // The goal is worked out once: for a collector at (300, 200) it is (300, 150), even if the
    // collector walks on. A coin not taken by the end is handed back to the physics.
    motion.glide(*this, target->get_global_position() - engine::Vector2(0, GLIDE_RISE), [this] {
        if (!taken)
            set_freeze(false);
    });
    return true;
}

}  // namespace game

/*
 * Sets the barrel off once: `explode` closes the gate and switches off the solid shape, then the
 * `burst` coroutine waits, throws the pieces, adds the blast and finally frees the barrel. The
 * throws are drawn at start into a list that runs parallel to `fragment_nodes`, so that array must
 * keep its order afterwards.
 */
#include "game/elements/barrel_explosive.h"

#include "engine/core/rng.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "game/elements/effects_cannonExplosion.h"
#include "game/script/listed.h"

namespace game {

namespace {

// Where the detector and the pieces sit, drawn afresh for each barrel: above its foot (y down).
engine::Vector2 random_offset() {
    return {engine::rng().randf_range(-20.0, 20.0), engine::rng().randf_range(-60.0, -11.0)};
}

// With y pointing down, -600 to 100 sends about six pieces in seven upwards.
engine::Vector2 random_throw() {
    return {engine::rng().randf_range(-400.0, 400.0), engine::rng().randf_range(-600.0, 100.0)};
}

}  // namespace

REGISTER_CLASS(ExplosiveBarrel, "elements/barrel_explosive")

void ExplosiveBarrel::bind(engine::Binder<ExplosiveBarrel>& b) {
    BIND_SETTING(b, fragment_nodes, engine::Array());
    BIND_SETTING(b, canExplode, true);
    BIND_METHOD(b, explode);
    BIND_METHOD(b, _on_bullet_detect_area_entered);
}

void ExplosiveBarrel::_ready() {
    if (auto* detect = get_node_as<engine::Node2D>("bullet_detect"))
        detect->position = random_offset();
    for (const engine::Variant& entry : fragment_nodes) {
        auto* piece = listed<engine::RigidBody2D>(*this, entry);
        // An entry that yields no body still gets a zero velocity, so that index i means the same
        // piece in both lists.
        fragment_velocities.push_back(piece ? random_throw() : engine::Vector2());
        if (piece)
            piece->position = random_offset();
    }
}

void ExplosiveBarrel::explode() {
    if (!canExplode)
        return;
    // Cleared before the fuse wait, so further hits during it, or the barrel's own blast, cannot
    // start a second burst.
    canExplode = false;
    if (auto* col = get_node_as<engine::CollisionShape2D>("col"))
        col->set_disabled(true);
    burst();
}

void ExplosiveBarrel::_on_bullet_detect_area_entered(engine::Node*) { explode(); }

engine::Task ExplosiveBarrel::burst() {
    // The delay is drawn per barrel, so neighbours hit at the same moment go off slightly apart.
    co_await engine::wait(this, engine::rng().randf_range(MIN_FUSE, MAX_FUSE), false);
    if (auto* sprite = get_node_as<engine::CanvasItem>("sprite"))
        sprite->hide();
    // Bounded by both sizes, so entries added after the start are not thrown.
    for (size_t i = 0; i < fragment_nodes.size() && i < fragment_velocities.size(); ++i) {
        auto* piece = listed<engine::RigidBody2D>(*this, fragment_nodes[i]);
        if (!piece)
            continue;
        piece->show();
        piece->set_freeze(false);
        piece->set_linear_velocity(fragment_velocities[i]);
    }
    add_cannon_blast(this, get_global_position(), BLAST_SCALE, false);
    // Keeps the barrel in the scene while its pieces lie about, since freeing it also frees those
    // that are its children.
    co_await engine::wait(this, engine::rng().randf_range(MIN_REMAINS, MAX_REMAINS), false);
    queue_free();
}

}  // namespace game

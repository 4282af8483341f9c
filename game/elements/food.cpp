/*
 * Throws a piece of food into the world, lets it fall and bounce, and adds it to the food total in
 * G when a collector reaches it. _ready sets the throw and arms motion, whose callback armed makes
 * the piece pickable and looks for a collector to glide to. A physics step falls unless motion is
 * gliding, then offers the piece to collectors still touching it. First touch and later steps both
 * end in absorb, where taken keeps the amount from counting twice.
 */
#include "game/elements/food.h"

#include "engine/core/rng.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/physics_server.h"
#include "engine/render/sprite_2d.h"
#include "game/script/g.h"

namespace game {

namespace {

constexpr const char* COLLECTOR = "food_collector";
constexpr const char* PICTURE_PREFIX = "sprites/food_";

}  // namespace

REGISTER_CLASS(FoodPiece, "elements/food")

void FoodPiece::bind(engine::Binder<FoodPiece>& b) {
    BIND_SETTING(b, type, "plant");
    BIND_SETTING(b, custom_sprite, "");
    BIND_SETTING(b, amount, 0);
    BIND_SETTING(b, pickable, false);
    BIND_METHOD(b, absorb);
    BIND_METHOD(b, _on_obtain_body_entered);
    BIND_METHOD(b, _on_obtain_body_exited);
    BIND_METHOD(b, _on_magnet_body_entered);
    BIND_METHOD(b, _on_timer_timeout);
    BIND_METHOD(b, _show_picture);
}

void FoodPiece::_ready() {
    call_deferred("_show_picture");
    auto& rng = engine::rng();
    velocity = engine::Vector2(double(rng.randi_range(-THROW_SIDEWAYS, THROW_SIDEWAYS)),
                               -double(rng.randi_range(THROW_UP_MIN, THROW_UP_MAX)));
    motion.arm(this, [this] { armed(); });
}

void FoodPiece::_physics_process(double delta) {
    if (!motion.gliding())
        fall(delta);
    // A full pantry leaves it lying; a collector still on it takes it once there is room.
    for (engine::Node* body : motion.touching())
        if (body->is_in_group(COLLECTOR) && absorb())
            return;
}

bool FoodPiece::absorb() {
    G* g = G::of(this);
    // The sum is made in 64 bits so that a large amount cannot overflow int before the comparison.
    // Filling the pantry exactly is allowed: with a cap of 100, food at 90 takes an amount of 10,
    // while food at 95 refuses it and the piece stays.
    if (taken || !pickable || !g || int64_t(g->food) + amount > g->max_food)
        return false;
    taken = true;
    g->change_food(amount, "+");
    pickable = false;
    motion.stop();
    queue_free();
    return true;
}

void FoodPiece::_on_obtain_body_entered(engine::Node* body) {
    if (!body || !body->is_in_group(COLLECTOR))
        return;
    motion.touch(body);
    absorb();
}

void FoodPiece::_on_obtain_body_exited(engine::Node* body) { motion.untouch(body); }

void FoodPiece::_on_magnet_body_entered(engine::Node* body) {
    if (pickable)
        pull_to(body);
}

void FoodPiece::_on_timer_timeout() {
    motion.stop();
    queue_free();
}

void FoodPiece::_show_picture() {
    if (auto* sprite = get_node_as<engine::Sprite2D>("sprite"))
        sprite->set_texture(PICTURE_PREFIX + (custom_sprite.empty() ? type : custom_sprite));
}

void FoodPiece::fall(double delta) {
    if (is_on_floor()) {
        // A landing at 300 px/s leaves upward at 120 (y grows downward); one at 50 or less gets 0
        // and rests.
        velocity.y = landing_speed > BOUNCE_MIN ? -landing_speed * BOUNCE : 0.0;
        velocity.x *= FLOOR_DRAG;
    } else {
        velocity.y += engine::PhysicsServer::of(get_tree()).world().get_gravity().y * delta;
    }
    // The slide ends a fall on the floor; the speed it ended is what the next step bounces.
    const double falling = velocity.y;
    move_and_slide();
    landing_speed = is_on_floor() ? falling : 0.0;
}

void FoodPiece::armed() {
    if (taken)
        return;
    pickable = true;
    if (auto* obtain = get_node_as<engine::Area2D>("obtain"))
        obtain->set_monitoring(true);
    motion.bob(*this, get_node_as<engine::Node2D>("sprite"));
    // Bodies that entered the magnet before arming were turned away because pickable was false, so
    // those already inside are looked up here; the first one that pulls the piece ends the search.
    for (engine::Node* body : bodies_in(*this, "magnet"))
        if (pull_to(body))
            return;
}

bool FoodPiece::pull_to(engine::Node* body) {
    auto* target = dynamic_cast<engine::Node2D*>(body);
    if (taken || motion.gliding() || !target || !target->is_in_group(COLLECTOR))
        return false;
    velocity = engine::Vector2();
    motion.glide(*this, target->get_global_position());
    return true;
}

}  // namespace game

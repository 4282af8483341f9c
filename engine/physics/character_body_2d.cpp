/*
 * Connects a script-driven character to the world's motion solver. Each move calls sync_to_world,
 * lets the world move the body, then passes the resulting origin to moved_to. The world fills
 * state during move_and_slide; the floor and collision queries read it, and the next slide uses
 * its floor to carry and snap the character. move_and_collide leaves state alone, so those queries
 * still describe the last slide.
 */
#include "engine/physics/character_body_2d.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/scene/scene_tree.h"

namespace engine {

namespace {

Dictionary collision_dictionary(const SlideCollision& c) {
    Dictionary d;
    d.set("position", c.position);
    d.set("normal", c.normal);
    d.set("travel", c.travel);
    d.set("remainder", c.remainder);
    d.set("collider_velocity", c.collider_velocity);
    // Looked up when the dictionary is built: a collider freed since the move gives nil, while
    // collider_id keeps its number.
    Object* o = ObjectDB::get(c.collider);
    d.set("collider", o ? Variant(c.collider) : Variant());
    d.set("collider_id", int64_t(c.collider.value));
    d.set("collider_shape_index", c.collider_shape);
    d.set("local_shape_index", c.local_shape);
    return d;
}

}  // namespace

REGISTER_CLASS(CharacterBody2D, "CharacterBody2D")

void CharacterBody2D::bind(Binder<CharacterBody2D>& b) {
    BIND_SETTING(b, velocity, Vector2());
    BIND_SETTING(b, up_direction, Vector2(0, -1));
    // Radians, equal to 45 degrees. These defaults repeat the member initialisers in the header,
    // so change both together.
    BIND_SETTING(b, floor_max_angle, 0.785398163397448);
    BIND_SETTING(b, floor_snap_length, 1.0);
    BIND_SETTING(b, safe_margin, 0.08);
    BIND_SETTING(b, floor_stop_on_slope, true);
    BIND_SETTING(b, max_slides, 4);
    BIND_METHOD(b, move_and_slide);
    BIND_METHOD(b, move_and_collide, false);
    BIND_METHOD(b, is_on_floor);
    BIND_METHOD(b, is_on_wall);
    BIND_METHOD(b, is_on_ceiling);
    BIND_METHOD(b, is_on_floor_only);
    BIND_METHOD(b, get_floor_normal);
    BIND_METHOD(b, get_wall_normal);
    BIND_METHOD(b, get_floor_angle);
    BIND_METHOD(b, get_platform_velocity);
    BIND_METHOD(b, get_slide_collision_count);
    BIND_METHOD(b, get_slide_collision);
    BIND_METHOD(b, get_last_slide_collision);
}

bool CharacterBody2D::move_and_slide() {
    PhysicsWorld* w = physics_world();
    if (!w) return false;
    sync_to_world();
    CharacterParams p;
    p.up_direction = up_direction;
    p.floor_max_angle = floor_max_angle;
    p.floor_snap_length = floor_snap_length;
    p.safe_margin = safe_margin;
    p.floor_stop_on_slope = floor_stop_on_slope;
    p.max_slides = max_slides;
    const double dt = SceneTree::PHYSICS_DT * get_tree()->time_scale;
    const Vector2 before = w->get_transform(body).origin;
    // The returned velocity starts the next call. On flat floor with up (0, -1), (100, 50) comes
    // back as (100, 0), so falling speed does not build up while standing.
    velocity = w->move_and_slide(body, velocity, dt, p, state);
    const Vector2 after = w->get_transform(body).origin;
    // Positions are compared because a moving floor can carry the character even at zero velocity.
    if (after != before) moved_to(after);
    // A floor found only by the snap adds no collision, so this can be false while is_on_floor()
    // is true.
    return !state.collisions.empty();
}

Variant CharacterBody2D::move_and_collide(Vector2 motion, bool test_only) {
    PhysicsWorld* w = physics_world();
    if (!w) return Variant();
    sync_to_world();
    const auto hit = w->move_and_collide(body, motion, safe_margin, test_only);
    // A test leaves the body where it was, so the node is not moved either.
    if (!test_only) moved_to(w->get_transform(body).origin);
    return hit ? Variant(collision_dictionary(*hit)) : Variant();
}

double CharacterBody2D::get_floor_angle() const {
    // Rounding can push the dot product just past 1, where acos would give NaN; hence the clamp.
    // Off the floor the angle is 0.
    return state.on_floor ? std::acos(std::clamp(state.floor_normal.dot(up_direction.normalized()), -1.0, 1.0)) : 0.0;
}

Dictionary CharacterBody2D::get_slide_collision(int i) const {
    // Rejects negative indexes before the cast to size_t would turn them into huge ones.
    if (i < 0 || i >= get_slide_collision_count()) return Dictionary();
    return collision_dictionary(state.collisions[size_t(i)]);
}

Dictionary CharacterBody2D::get_last_slide_collision() const {
    return state.collisions.empty() ? Dictionary() : collision_dictionary(state.collisions.back());
}

}  // namespace engine

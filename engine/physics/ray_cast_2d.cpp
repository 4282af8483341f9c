/*
 * Casts a ray on each physics step, or on demand, and keeps the one result in `hit`, which the
 * getters read until the next cast. A step with the node disabled clears the result, so an old hit
 * does not linger. The collider is held as an id and looked up again on each query, so a freed
 * node reads as no collision.
 */
#include "engine/physics/ray_cast_2d.h"

#include <algorithm>

#include "engine/physics/physics_server.h"
#include "engine/scene/scene_tree.h"

namespace engine {

REGISTER_CLASS(RayCast2D, "RayCast2D")

void RayCast2D::bind(Binder<RayCast2D>& b) {
    BIND_SETTING(b, enabled, true);
    BIND_SETTING(b, target_position, Vector2(0, 50));
    BIND_SETTING(b, collision_mask, 1);
    BIND_SETTING(b, collide_with_bodies, true);
    BIND_SETTING(b, collide_with_areas, false);
    BIND_SETTING(b, exclude_parent, true);
    BIND_METHOD(b, force_raycast_update);
    BIND_METHOD(b, is_colliding);
    BIND_METHOD(b, get_collider);
    BIND_METHOD(b, get_collider_shape);
    BIND_METHOD(b, get_collision_point);
    BIND_METHOD(b, get_collision_normal);
    BIND_METHOD(b, add_exception);
    BIND_METHOD(b, remove_exception);
    BIND_METHOD(b, clear_exceptions);
    BIND_METHOD(b, set_collision_mask_value);
    BIND_METHOD(b, get_collision_mask_value);
}

void RayCast2D::_internal_physics_process(double) {
    if (enabled) force_raycast_update();
    else hit.reset();
}

void RayCast2D::force_raycast_update() {
    hit.reset();
    if (!is_inside_tree()) return;
    PhysicsServer& server = PhysicsServer::of(get_tree());
    server.sync_objects();
    QueryFilter f;
    f.mask = uint32_t(collision_mask);
    f.bodies = collide_with_bodies;
    f.areas = collide_with_areas;
    f.exclude = exceptions;
    // Goes into the filter's own list, so `exceptions` stays as the caller filled it.
    if (exclude_parent && get_parent()) f.exclude.push_back(get_parent()->get_instance_id());
    const Transform2D g = get_global_transform();
    // The target is local, so the node's rotation and scale bend the ray too: an unturned,
    // unscaled node at (100, 0) with target (0, 50) casts from (100, 0) to (100, 50).
    hit = server.world().intersect_ray(g.origin, g.xform(target_position), f);
}

bool RayCast2D::is_colliding() const { return hit && ObjectDB::get(hit->collider); }

Node* RayCast2D::get_collider() const { return hit ? dynamic_cast<Node*>(ObjectDB::get(hit->collider)) : nullptr; }

void RayCast2D::add_exception(Node* node) {
    if (node) exceptions.push_back(node->get_instance_id());
}

void RayCast2D::remove_exception(Node* node) {
    // Removes every equal entry, so a node added twice is gone after one call.
    if (node) std::erase(exceptions, node->get_instance_id());
}

void RayCast2D::set_collision_mask_value(int n, bool on) {
    if (n < 1 || n > 32) return;
    // Layers count from 1: n = 3 gives the value 4. The 64-bit shift keeps n = 32 positive.
    const int64_t bit = int64_t(1) << (n - 1);
    collision_mask = on ? collision_mask | bit : collision_mask & ~bit;
}

bool RayCast2D::get_collision_mask_value(int n) const { return n >= 1 && n <= 32 && (collision_mask >> (n - 1)) & 1; }

}  // namespace engine

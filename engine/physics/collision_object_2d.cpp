/*
 * Ties a scene node to one body in the tree's physics world. Entering the tree creates the body
 * and attaches the listed shapes; leaving detaches them and frees it. In between, sync_to_world
 * pushes node changes to the world and moved_to brings a move made by the world back to the node.
 * Both rely on the transform the world last got, and on remembered placement fields that spare an
 * unmoved node the rebuilding of its transform.
 */
#include "engine/physics/collision_object_2d.h"

#include <algorithm>

#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/physics_server.h"
#include "engine/scene/scene_tree.h"

namespace engine {

namespace {

uint32_t with_bit(uint32_t bits, int n, bool on) {
    // Bits count from 1, so n = 3 gives 1u << 2 = 4. Any other n leaves the bits unchanged and
    // keeps the shift below 32.
    if (n < 1 || n > 32) return bits;
    const uint32_t bit = 1u << (n - 1);
    return on ? bits | bit : bits & ~bit;
}

// Keeps rotation and origin and drops scale and skew: an x axis of (2, 0) becomes (1, 0).
Transform2D rigid_part(const Transform2D& xf) {
    if (xf.x.y == 0 && xf.x.x > 0) {
        // unrotated (by a signed zero): the basis the angle would give, without the sines
        Transform2D t;
        t.x = {1.0, xf.x.y};
        t.y = {-xf.x.y, 1.0};
        t.origin = xf.origin;
        return t;
    }
    return Transform2D(xf.get_rotation(), xf.origin);
}

}  // namespace

REGISTER_CLASS(CollisionObject2D, "CollisionObject2D")

void CollisionObject2D::bind(Binder<CollisionObject2D>& b) {
    b.property("collision_layer", &CollisionObject2D::get_collision_layer, &CollisionObject2D::set_collision_layer, 1);
    b.property("collision_mask", &CollisionObject2D::get_collision_mask, &CollisionObject2D::set_collision_mask, 1);
    BIND_METHOD(b, set_collision_layer_value);
    BIND_METHOD(b, get_collision_layer_value);
    BIND_METHOD(b, set_collision_mask_value);
    BIND_METHOD(b, get_collision_mask_value);
    BIND_METHOD(b, get_rid);
}

void CollisionObject2D::set_collision_layer(int64_t v) {
    // Only the low 32 bits are kept, so -1 sets every layer. Outside the tree the value waits in
    // the field until _enter_tree passes it on.
    layer = uint32_t(v);
    if (PhysicsWorld* w = physics_world()) w->set_layer(body, layer);
}

void CollisionObject2D::set_collision_mask(int64_t v) {
    mask = uint32_t(v);
    if (PhysicsWorld* w = physics_world()) w->set_mask(body, mask);
}

void CollisionObject2D::set_collision_layer_value(int n, bool on) { set_collision_layer(with_bit(layer, n, on)); }

bool CollisionObject2D::get_collision_layer_value(int n) const { return n >= 1 && n <= 32 && (layer >> (n - 1)) & 1u; }

void CollisionObject2D::set_collision_mask_value(int n, bool on) { set_collision_mask(with_bit(mask, n, on)); }

bool CollisionObject2D::get_collision_mask_value(int n) const { return n >= 1 && n <= 32 && (mask >> (n - 1)) & 1u; }

PhysicsWorld* CollisionObject2D::physics_world() const { return server && body >= 0 ? &server->world() : nullptr; }

void CollisionObject2D::_enter_tree() {
    server = &PhysicsServer::of(get_tree());
    // Must be set before the shapes attach, because local_of reads it.
    synced = get_global_transform();
    synced_placement.reset();
    body = server->world().create_body(body_mode(), get_instance_id(), rigid_part(synced));
    server->world().set_layer(body, layer);
    server->world().set_mask(body, mask);
    server->add_object(this);
    body_created();
    // Shapes that stayed attached while the body was out of the tree come back with it.
    for (CollisionShape2D* s : shapes) s->attach(server->world(), body, local_of(s));
}

void CollisionObject2D::_exit_tree() {
    if (!server) return;
    // Shapes let go while the body still exists; the list itself is kept for the next entry.
    for (CollisionShape2D* s : shapes) s->detach();
    server->world().free_body(body);
    server->remove_object(this);
    body = -1;
    server = nullptr;
}

void CollisionObject2D::shape_entered(CollisionShape2D* s) {
    // A shape entering twice is listed once, so a sync visits it once.
    if (std::find(shapes.begin(), shapes.end(), s) == shapes.end()) shapes.push_back(s);
    if (PhysicsWorld* w = physics_world()) s->attach(*w, body, local_of(s));
}

void CollisionObject2D::shape_exited(CollisionShape2D* s) {
    s->detach();
    std::erase(shapes, s);
}

Transform2D CollisionObject2D::local_of(const Node2D* node) const {
    Transform2D chain;
    for (const Node* n = node; n && n != this; n = n->get_parent()) {
        // Ancestors that are not Node2D add nothing to the chain. With a body scaled by 2, a child
        // at (10, 0) ends up at (20, 0).
        if (const auto* n2 = dynamic_cast<const Node2D*>(n)) chain = n2->get_transform() * chain;
    }
    // The body's own scale and skew belong to its shapes; the world holds only its place.
    return rigid_part(synced).affine_inverse() * synced * chain;
}

bool CollisionObject2D::placed_as_synced() const {
    const Placement* p = synced_placement ? &*synced_placement : nullptr;
    // Under a canvas parent the node's own fields can't tell whether it moved, so the answer is
    // false.
    return p && (top_level || !get_parent_item()) && position == p->position && rotation == p->rotation &&
           scale == p->scale && skew == p->skew;
}

void CollisionObject2D::remember_placement() {
    if (top_level || !get_parent_item())
        synced_placement = Placement{position, scale, rotation, skew};
    else
        synced_placement.reset();
}

void CollisionObject2D::sync_to_world() {
    PhysicsWorld* w = physics_world();
    if (!w) return;
    sync_settings();
    bool reshaped = false;
    if (!placed_as_synced()) {
        const Transform2D g = get_global_transform();
        // Compared before synced is overwritten. A pure move leaves the axes equal, so shapes keep
        // their place in the body's frame.
        reshaped = g.x != synced.x || g.y != synced.y;
        if (g != synced) {
            synced = g;
            w->set_transform(body, rigid_part(g), false);
        }
        remember_placement();
    }
    for (CollisionShape2D* s : shapes) s->sync(*this, reshaped);
}

void CollisionObject2D::moved_to(Vector2 global_origin) {
    // Asked before position changes, since afterwards the comparison would fail.
    const bool was_placed = placed_as_synced();
    // Without a canvas parent the position is the global one: spare the inverse of an identity.
    if (top_level || !get_parent_item())
        position = global_origin;
    else
        set_global_position(global_origin);
    // The world already holds this origin, so recording it keeps the next sync from sending the
    // move back.
    synced.origin = global_origin;
    // Without a canvas parent the position is the origin: the fields still give what the world holds.
    if (was_placed && position == global_origin)
        synced_placement->position = position;
    else
        synced_placement.reset();
}

}  // namespace engine

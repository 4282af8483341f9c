/*
 * Copies a node's shape settings into the physics world and keeps that copy in step with them. On
 * entering the tree the node reports to its parent if that is a collision object; attach adds the
 * shape to a world and records what was sent. From then on sync compares the live settings with
 * that record and sends a new shape only when something differs, while the disabled flag goes
 * straight to the world. The node counts as attached while `world` is set and `id` is not
 * negative; after detach, sync does nothing.
 */
#include "engine/physics/collision_shape_2d.h"

#include <cstring>

#include "engine/core/console.h"
#include "engine/physics/collision_object_2d.h"

namespace engine {

REGISTER_CLASS(CollisionShape2D, "CollisionShape2D")

void CollisionShape2D::bind(Binder<CollisionShape2D>& b) {
    BIND_SETTING(b, shape, "rectangle");
    BIND_SETTING(b, size, Vector2(20, 20));
    BIND_SETTING(b, radius, 10.0);
    BIND_SETTING(b, height, 30.0);
    BIND_SETTING(b, a, Vector2(0, 0));
    BIND_SETTING(b, b, Vector2(0, 20));
    b.property("points", &CollisionShape2D::get_points, &CollisionShape2D::set_points, Array());
    b.property("disabled", &CollisionShape2D::is_disabled, &CollisionShape2D::set_disabled, false);
    BIND_METHOD(b, set_disabled);
    BIND_METHOD(b, is_disabled);
}

void CollisionShape2D::set_disabled(bool d) {
    disabled = d;
    // The settings compared in sync leave this flag out, so it must be passed on here; before
    // attach it is just stored, and add_shape gets it later.
    if (world && id >= 0) world->set_shape_disabled(id, d);
}

void CollisionShape2D::set_points(const Array& p) {
    points = p;
    // The counter stands in for the array in compares, so setting equal points again also counts
    // as a change.
    ++points_version;
}

Shape2D::Kind CollisionShape2D::describe_kind() const {
    Shape2D::Kind k = Shape2D::CONVEX;
    Shape2D::kind_from_name(shape, k);
    return k;
}

Shape2D CollisionShape2D::describe() const {
    Shape2D s;
    if (!Shape2D::kind_from_name(shape, s.kind)) {
        // An unknown kind meets nothing.
        s.kind = Shape2D::CONVEX;
        return s;
    }
    s.size = size;
    s.radius = radius;
    s.height = height;
    s.a = a;
    s.b = b;
    for (size_t i = 0; i < points.size(); ++i) s.points.push_back(points[i].as_vector2());
    return s;
}

void CollisionShape2D::_enter_tree() {
    Shape2D::Kind k;
    if (!Shape2D::kind_from_name(shape, k)) console::error("CollisionShape2D '" + get_name() + "': unknown shape '" + shape + "'");
    owner_body = dynamic_cast<CollisionObject2D*>(get_parent());
    if (owner_body) owner_body->shape_entered(this);
}

void CollisionShape2D::_exit_tree() {
    if (owner_body) owner_body->shape_exited(this);
    owner_body = nullptr;
}

void CollisionShape2D::attach(PhysicsWorld& w, BodyId body, const Transform2D& local) {
    // Without this, a second attach would overwrite `id` and leave the earlier shape in its world.
    detach();
    world = &w;
    sent = describe();
    sent_kind_name = shape;
    sent_points = points_version;
    sent_local = local;
    sent_settings = settings_now();
    id = w.add_shape(body, sent, local, disabled);
}

void CollisionShape2D::detach() {
    if (world && id >= 0) world->remove_shape(id);
    world = nullptr;
    id = -1;
}

CollisionShape2D::Settings CollisionShape2D::settings_now() const {
    // The order must follow the members of Settings: swapping two of the same type, such as
    // position and scale, would still compile.
    return {position, scale, rotation, skew, size, a, b, radius, height, points_version};
}

void CollisionShape2D::remember_place() {
    sent_settings.position = position;
    sent_settings.rotation = rotation;
    sent_settings.scale = scale;
    sent_settings.skew = skew;
}

bool CollisionShape2D::same_as_sent() const {
    return sent_points == points_version && size == sent.size && radius == sent.radius && height == sent.height && a == sent.a && b == sent.b;
}

void CollisionShape2D::sync(CollisionObject2D& owner, bool owner_reshaped) {
    if (!world || id < 0) return;
    const Settings now_settings = settings_now();
    const bool kind_same = shape == sent_kind_name || describe_kind() == sent.kind;
    const bool on_owner = !owner_reshaped && get_parent() == &owner;
    // Five vectors make 10 doubles, four plain doubles and the 64-bit counter make 15. Padding
    // bytes could differ between equal settings and defeat the memcmp.
    static_assert(sizeof(Settings) == 15 * sizeof(double), "Settings must hold no padding");
    // Bytes can differ for equal values, as with 0.0 and -0.0; the compares by value below settle
    // those.
    if (on_owner && kind_same && std::memcmp(&now_settings, &sent_settings, sizeof(Settings)) == 0) return;
    const bool placed = on_owner && position == sent_settings.position && rotation == sent_settings.rotation &&
                        scale == sent_settings.scale && skew == sent_settings.skew;
    if (placed && kind_same && same_as_sent()) return;
    const Transform2D local = owner.local_of(this);
    const Shape2D now = describe();
    // Done before the next return, so that a move which leaves `local` unchanged is not worked out
    // again on the next call.
    remember_place();
    if (local == sent_local && kind_same && same_as_sent()) return;
    sent = now;
    sent_kind_name = shape;
    sent_points = points_version;
    sent_local = local;
    sent_settings = settings_now();
    world->set_shape(id, sent, local);
}

}  // namespace engine

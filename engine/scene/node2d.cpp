/*
 * Turns a node's position, rotation, scale and skew into a transform and back. Only these local
 * values are stored: the global setters first undo the parent's transform, and the global getters
 * work it out again. Saving and restoring the global state lets Node::reparent keep a node in
 * place on the canvas.
 */
#include "engine/scene/node2d.h"

#include <cmath>
#include <cstring>

namespace engine {

namespace {
// Equal to the bit (a turn of -0 gives other signs than one of +0).
template <class T>
bool same_bits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

REGISTER_CLASS(Node2D, "Node2D")

void Node2D::bind(Binder<Node2D>& b) {
    BIND_SETTING(b, position, Vector2());
    BIND_SETTING(b, rotation, 0.0);
    BIND_SETTING(b, scale, Vector2(1, 1));
    BIND_SETTING(b, skew, 0.0);
    b.property("rotation_degrees", &Node2D::get_rotation_degrees, &Node2D::set_rotation_degrees, Variant());
    b.property("global_position", &Node2D::get_global_position, &Node2D::set_global_position, Variant());
    b.property("global_rotation", &Node2D::get_global_rotation, &Node2D::set_global_rotation, Variant());
    BIND_METHOD(b, get_global_position);
    BIND_METHOD(b, set_global_position);
    BIND_METHOD(b, to_local);
    BIND_METHOD(b, to_global);
    BIND_METHOD(b, look_at);
}

Transform2D Node2D::get_transform() const {
    // Most nodes never turn: spare them the sines, with the very values (and zero signs) they give.
    if (rotation == 0 && !std::signbit(rotation) && skew == 0) {
        Transform2D t;
        t.x = Vector2(1.0, 0.0) * scale.x;
        // The negative zero is what minus the sine of 0 gives, so both ways through this method
        // agree to the bit.
        t.y = Vector2(-0.0, 1.0) * scale.y;
        t.origin = position;
        return t;
    }
    const Turn now{rotation, skew, scale};
    // Position is not part of the key, so a node that only moves keeps its basis.
    if (!same_bits(now, basis_for)) {
        const Transform2D t = Transform2D::from_parts(position, rotation, scale, skew);
        basis_for = now;
        basis_x = t.x;
        basis_y = t.y;
    }
    Transform2D t;
    t.x = basis_x;
    t.y = basis_y;
    t.origin = position;
    return t;
}

void Node2D::set_transform(const Transform2D& t) {
    position = t.get_origin();
    rotation = t.get_rotation();
    scale = t.get_scale();
    skew = t.get_skew();
}

Transform2D Node2D::parent_transform() const {
    // With no parent item, or when top level, the identity makes local and global values the same.
    const CanvasItem* p = top_level ? nullptr : get_parent_item();
    return p ? p->get_global_transform() : Transform2D();
}

void Node2D::set_global_position(const Vector2& p) { position = parent_transform().affine_inverse().xform(p); }

void Node2D::set_global_rotation(double r) {
    const Transform2D parent = parent_transform();
    // Under a parent turned by 0.5, a global 2.0 is stored as 1.5.
    rotation = r - parent.get_rotation();
}

// The global transform is parent times local, so the inverse has to stand on the left.
void Node2D::set_global_transform(const Transform2D& t) { set_transform(parent_transform().affine_inverse() * t); }

Vector2 Node2D::to_local(const Vector2& global_point) const {
    return get_global_transform().affine_inverse().xform(global_point);
}

Vector2 Node2D::to_global(const Vector2& local_point) const { return get_global_transform().xform(local_point); }

void Node2D::look_at(const Vector2& global_point) {
    const Vector2 from = get_global_position();
    set_global_rotation((global_point - from).angle());
}

Variant Node2D::save_global_state() const {
    const Transform2D t = get_global_transform();
    return Array{t.x, t.y, t.origin};
}

void Node2D::restore_global_state(const Variant& state) {
    const Array a = state.as_array();
    // The three vectors are the x axis, the y axis and the origin, in the order they were saved.
    if (a.size() == 3) set_global_transform(Transform2D(a[0].as_vector2(), a[1].as_vector2(), a[2].as_vector2()));
}

}  // namespace engine

/*
 * Exposes an overlap-detecting node to scripts and forwards its two switches to the physics world.
 * The overlap queries go through overlapping_nodes, which syncs the server, asks the world for
 * object ids and returns live nodes in tree order. Events come the other way: deliver turns one
 * AreaEvent into one signal. The switches are also stored on the node, so they can be set while
 * there is no world.
 */
#include "engine/physics/area_2d.h"

#include <algorithm>

#include "engine/physics/physics_server.h"

namespace engine {

REGISTER_CLASS(Area2D, "Area2D")

void Area2D::bind(Binder<Area2D>& b) {
    b.property("monitoring", &Area2D::is_monitoring, &Area2D::set_monitoring, true);
    b.property("monitorable", &Area2D::is_monitorable, &Area2D::set_monitorable, true);
    BIND_METHOD(b, get_overlapping_bodies);
    BIND_METHOD(b, get_overlapping_areas);
    BIND_METHOD(b, has_overlapping_bodies);
    BIND_METHOD(b, has_overlapping_areas);
    BIND_METHOD(b, overlaps_body);
    BIND_METHOD(b, overlaps_area);
    BIND_METHOD(b, set_monitoring);
    BIND_METHOD(b, set_monitorable);
    BIND_SIGNAL(b, body_entered);
    BIND_SIGNAL(b, body_exited);
    BIND_SIGNAL(b, body_shape_entered);
    BIND_SIGNAL(b, body_shape_exited);
    BIND_SIGNAL(b, area_entered);
    BIND_SIGNAL(b, area_exited);
    BIND_SIGNAL(b, area_shape_entered);
    BIND_SIGNAL(b, area_shape_exited);
}

// Hands over the flags that the setters could only store while there was no world. Unlike the
// setters, it uses physics_world() unchecked, so a world must exist by now.
void Area2D::body_created() {
    physics_world()->set_monitoring(body, monitoring);
    physics_world()->set_monitorable(body, monitorable);
}

void Area2D::set_monitoring(bool on) {
    monitoring = on;
    if (PhysicsWorld* w = physics_world()) w->set_monitoring(body, on);
}

void Area2D::set_monitorable(bool on) {
    monitorable = on;
    if (PhysicsWorld* w = physics_world()) w->set_monitorable(body, on);
}

std::vector<Node*> Area2D::overlapping_nodes(bool areas) {
    std::vector<Node*> out;
    PhysicsWorld* w = physics_world();
    // With no world the list is empty, so the has_ and overlaps_ queries answer false.
    if (!w) return out;
    // The world answers for where the nodes are now, not where the last step left them.
    server->sync_objects();
    // The world returns no ids while monitoring is off. An id whose object is gone, or is not a
    // Node, is dropped here.
    for (ObjectID id : w->get_overlapping(body, areas)) {
        if (Node* n = dynamic_cast<Node*>(ObjectDB::get(id))) out.push_back(n);
    }
    std::stable_sort(out.begin(), out.end(), [](const Node* a, const Node* b) { return tree_order_less(a, b); });
    return out;
}

static Array to_array(const std::vector<Node*>& nodes) {
    Array a;
    for (Node* n : nodes) a.push_back(Variant(n));
    return a;
}

Array Area2D::get_overlapping_bodies() { return to_array(overlapping_nodes(false)); }

Array Area2D::get_overlapping_areas() { return to_array(overlapping_nodes(true)); }

bool Area2D::has_overlapping_bodies() { return !overlapping_nodes(false).empty(); }

bool Area2D::has_overlapping_areas() { return !overlapping_nodes(true).empty(); }

bool Area2D::overlaps_body(Node* n) {
    // The list is built before the null test, so a null node still costs a full query and then
    // answers false.
    const auto list = overlapping_nodes(false);
    return n && std::find(list.begin(), list.end(), n) != list.end();
}

bool Area2D::overlaps_area(Node* n) {
    const auto list = overlapping_nodes(true);
    return n && std::find(list.begin(), list.end(), n) != list.end();
}

void Area2D::deliver(const AreaEvent& e, Node* other) {
    const int64_t rid = e.other;
    if (e.other_is_area) {
        // A body entering with two shapes gives one whole_body event followed by two shape events.
        // On leaving, the whole_body event comes last, after the final shape pair has ended.
        if (e.whole_body) emit_signal(e.entered ? "area_entered" : "area_exited", other);
        else emit_signal(e.entered ? "area_shape_entered" : "area_shape_exited", rid, other, e.other_shape, e.local_shape);
    } else {
        if (e.whole_body) emit_signal(e.entered ? "body_entered" : "body_exited", other);
        else emit_signal(e.entered ? "body_shape_entered" : "body_shape_exited", rid, other, e.other_shape, e.local_shape);
    }
}

}  // namespace engine

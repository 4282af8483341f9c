#include "engine/physics/physics_server.h"

#include <algorithm>
#include <unordered_map>

#include "engine/physics/area_2d.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/scene/scene_tree.h"

namespace engine {

namespace {

struct Registered {
    ObjectID tree;
    std::unique_ptr<PhysicsServer> server;
};

// One server per live tree; an entry whose tree is gone is replaced when its address returns.
std::unordered_map<const SceneTree*, Registered>& servers() {
    static std::unordered_map<const SceneTree*, Registered> map;
    return map;
}

std::vector<int64_t> tree_path(const Node* n) {
    std::vector<int64_t> path;
    for (; n && n->get_parent(); n = n->get_parent()) path.push_back(n->get_index());
    std::reverse(path.begin(), path.end());
    return path;
}

template <class T>
T* live(ObjectID id) {
    return dynamic_cast<T*>(ObjectDB::get(id));
}

}  // namespace

bool tree_order_less(const Node* a, const Node* b) { return tree_path(a) < tree_path(b); }

PhysicsServer& PhysicsServer::of(SceneTree* tree) {
    Registered& r = servers()[tree];
    if (!r.server || r.tree != tree->get_instance_id()) {
        r.tree = tree->get_instance_id();
        r.server = std::make_unique<PhysicsServer>();
        tree->add_server(r.server.get());
    }
    return *r.server;
}

void PhysicsServer::add_object(CollisionObject2D* o) {
    o->object_slot = objects.size();
    objects.push_back(o);
}

void PhysicsServer::remove_object(CollisionObject2D* o) {
    // The last one takes the slot: leaving costs the same however many objects there are.
    CollisionObject2D* last = objects.back();
    objects[o->object_slot] = last;
    last->object_slot = o->object_slot;
    objects.pop_back();
}

void PhysicsServer::flush_signals() {
    // Signals go out area by area in tree order; each area's in the order they were found.
    std::vector<AreaEvent> events = world_.take_area_events();
    std::vector<std::pair<std::vector<int64_t>, size_t>> order;
    for (size_t i = 0; i < events.size(); ++i) {
        const Node* n = live<Node>(events[i].area_owner);
        order.emplace_back(n ? tree_path(n) : std::vector<int64_t>(), i);
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [path, i] : order) {
        const AreaEvent& e = events[i];
        Area2D* area = live<Area2D>(e.area_owner);
        Node* other = live<Node>(e.other_owner);
        // Never name a freed object: an exit whose other side is gone is dropped.
        if (area && other) area->deliver(e, other);
    }
    for (const ContactEvent& e : world_.take_contact_events()) {
        RigidBody2D* body = live<RigidBody2D>(e.owner);
        Node* other = live<Node>(e.other_owner);
        if (body && other) body->emit_signal(e.entered ? "body_entered" : "body_exited", other);
    }
}

void PhysicsServer::sync_objects() {
    for (CollisionObject2D* o : objects) o->sync_to_world();
}

void PhysicsServer::physics_step(double dt) {
    sync_objects();
    world_.step(dt);
    for (CollisionObject2D* o : std::vector<CollisionObject2D*>(objects)) o->sync_from_world();
}

}  // namespace engine

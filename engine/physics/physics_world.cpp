/*
 * Keeps bodies and shapes in slot arrays addressed by integer ids, with freed slots going onto
 * free lists for reuse. Setters change the stored state first, then bring what is derived from it
 * up to date: broad phase proxies, area watches, Box2D fixtures and the change counters. A step
 * runs Box2D if there is anything in it, then looks for area overlaps, and last records where each
 * live body ended up. Overlaps and contacts found on the way pile up as events until the take
 * functions hand them over.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <utility>

#include "engine/physics/world_data.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : d(std::make_unique<Data>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Box2D's world goes first: it calls our listener while it tears down.
    d->world.reset();
}

void PhysicsWorld::set_gravity(Vector2 g) {
    // Kept apart from Box2D because its world may not exist yet; the getter answers from this copy
    // either way.
    d->gravity = g;
    if (d->world) d->world->SetGravity(to_b2(g));
}

Vector2 PhysicsWorld::get_gravity() const { return d->gravity; }

BodyId PhysicsWorld::create_body(BodyMode mode, ObjectID owner, const Transform2D& xf) {
    BodyId id;
    if (!d->free_bodies.empty()) {
        // The slot freed last is reused first: after freeing 2 and then 5, the next body is 5. An
        // id held past free_body can therefore come to mean another body.
        id = d->free_bodies.back();
        d->free_bodies.pop_back();
        d->bodies[id] = Body();
    } else {
        id = BodyId(d->bodies.size());
        d->bodies.emplace_back();
    }
    Body& b = d->bodies[id];
    b.alive = true;
    // Ids are recycled, so they say nothing about age; the serial keeps growing and does.
    b.serial = d->next_serial++;
    b.mode = mode;
    b.owner = owner;
    // With both places equal, a new body has no motion behind it, and queries at the last step
    // find it where it was made.
    b.xf = b.step_xf = xf;
    ++d->version;
    if (mode == BodyMode::RIGID) d->ensure_world();
    if (d->needs_mirror(b)) d->create_mirror(id);
    return id;
}

void PhysicsWorld::free_body(BodyId id) {
    Body* b = d->body(id);
    if (!b) return;
    // Must run while the body is still alive and its shape list intact; -1 is passed where
    // remove_shape gives a single index.
    d->drop_from_areas(id, -1);
    d->forget_area(id);
    for (auto& [other, count] : b->touching) {
        if (Body* o = d->body(other)) {
            // Touching is recorded on both sides. An entry left on the other body would be taken
            // for whichever body gets this id next.
            std::erase_if(o->touching, [id](const auto& t) { return t.first == id; });
        }
    }
    d->destroy_mirror(*b);
    for (ShapeId s : b->shapes) {
        ShapeSlot& slot = d->shapes[s];
        d->drop_all_proxies(slot);
        slot = ShapeSlot();
        d->free_shapes.push_back(s);
    }
    // Contact exits of monitored bodies touching this one are reported through their own diff.
    b->alive = false;
    b->shapes.clear();
    d->free_bodies.push_back(id);
    d->changed_shapes();
}

bool PhysicsWorld::is_valid(BodyId id) const { return d->body(id) != nullptr; }

BodyMode PhysicsWorld::get_mode(BodyId id) const {
    const Body* b = d->body(id);
    return b ? b->mode : BodyMode::STATIC;
}

void PhysicsWorld::set_transform(BodyId id, const Transform2D& xf, bool teleport) {
    Body* b = d->body(id);
    // An unchanged place returns before the flag below, so a teleport to the same spot leaves no
    // mark.
    if (!b || b->xf == xf) return;
    const Vector2 moved = xf.origin - b->xf.origin;
    b->xf = xf;
    // Sticky until the step ends: one teleport followed by an ordinary move still counts as
    // teleported.
    b->teleported = b->teleported || teleport;
    b->xf_dirty = true;
    d->refresh_body_proxies(*b, moved);
    ++d->version;
}

Transform2D PhysicsWorld::get_transform(BodyId id) const {
    const Body* b = d->body(id);
    return b ? b->xf : Transform2D();
}

void PhysicsWorld::set_layer(BodyId id, uint32_t layer) {
    if (Body* b = d->body(id); b && b->layer != layer) {
        b->layer = layer;
        d->refilter(*b);
        d->refresh_body_proxies(*b, {});
        d->changed_shapes();
    }
}

void PhysicsWorld::set_mask(BodyId id, uint32_t mask) {
    if (Body* b = d->body(id); b && b->mask != mask) {
        b->mask = mask;
        // What was gathered as nearby depended on the old mask.
        b->nearby.valid = false;
        d->refilter(*b);
        if (b->mode == BodyMode::AREA)
            for (ShapeId s : b->shapes) d->refresh_watch(s, {});
        ++d->version;
    }
}

uint32_t PhysicsWorld::get_layer(BodyId id) const {
    const Body* b = d->body(id);
    return b ? b->layer : 0;
}

uint32_t PhysicsWorld::get_mask(BodyId id) const {
    const Body* b = d->body(id);
    return b ? b->mask : 0;
}

void PhysicsWorld::set_monitoring(BodyId id, bool on) {
    Body* b = d->body(id);
    if (!b || b->monitoring == on) return;
    b->monitoring = on;
    for (ShapeId s : b->shapes) d->refresh_watch(s, {});
    // An area that stops looking loses what it held at once; the exits go out at the next flush.
    if (!on) d->remove_pairs(id, [](const Overlap&) { return true; });
    ++d->version;
}

void PhysicsWorld::set_monitorable(BodyId id, bool on) {
    if (Body* b = d->body(id); b && b->monitorable != on) {
        b->monitorable = on;
        ++d->version;
    }
}

ObjectID PhysicsWorld::get_owner(BodyId id) const {
    const Body* b = d->body(id);
    return b ? b->owner : ObjectID();
}

ShapeId PhysicsWorld::add_shape(BodyId body, const Shape2D& shape, const Transform2D& local, bool disabled) {
    Body* b = d->body(body);
    if (!b) return -1;
    ShapeId id;
    if (!d->free_shapes.empty()) {
        id = d->free_shapes.back();
        d->free_shapes.pop_back();
    } else {
        id = ShapeId(d->shapes.size());
        d->shapes.emplace_back();
    }
    ShapeSlot& s = d->shapes[id];
    s = ShapeSlot();
    s.alive = true;
    s.body = body;
    // The index is the position in the body's list: a third shape gets 2.
    s.index = int(b->shapes.size());
    s.desc = shape;
    s.local = local;
    s.disabled = disabled;
    // Pieces are built from the shape and its local placement only, so moving the body leaves them
    // valid, while changing either one means building them again.
    s.pieces = build_pieces(shape, local);
    b->shapes.push_back(id);
    d->refresh_proxy(id, {});
    d->rebuild_fixtures(body);
    d->changed_shapes();
    return id;
}

void PhysicsWorld::set_shape(ShapeId id, const Shape2D& shape, const Transform2D& local) {
    ShapeSlot* s = d->shape(id);
    if (!s) return;
    s->desc = shape;
    s->local = local;
    s->pieces = build_pieces(shape, local);
    d->refresh_proxy(id, {});
    d->rebuild_fixtures(s->body);
    d->changed_shapes();
}

void PhysicsWorld::set_shape_disabled(ShapeId id, bool disabled) {
    ShapeSlot* s = d->shape(id);
    if (!s || s->disabled == disabled) return;
    s->disabled = disabled;
    d->refresh_proxy(id, {});
    d->rebuild_fixtures(s->body);
    d->changed_shapes();
}

void PhysicsWorld::remove_shape(ShapeId id) {
    ShapeSlot* s = d->shape(id);
    if (!s) return;
    // Copied out because the slot is wiped before the body's fixtures are rebuilt.
    const BodyId body = s->body;
    Body& b = d->bodies[body];
    // Takes the index the shape had until now, so it has to come before the renumbering below.
    d->drop_from_areas(body, s->index);
    d->drop_all_proxies(*s);
    std::erase(b.shapes, id);
    *s = ShapeSlot();
    d->free_shapes.push_back(id);
    // Closes the gap: with shapes 7, 9, 4, removing 9 moves shape 4 from index 2 to 1. Ids stay,
    // indices shift.
    for (size_t i = 0; i < b.shapes.size(); ++i) d->shapes[b.shapes[i]].index = int(i);
    d->rebuild_fixtures(body);
    d->changed_shapes();
}

int PhysicsWorld::get_shape_index(ShapeId id) const {
    const ShapeSlot* s = d->shape(id);
    return s ? s->index : -1;
}

void PhysicsWorld::step(double dt) {
    d->last_dt = dt;
    if (d->world && d->world->GetBodyCount() > 0) {
        d->push_mirrors(dt);
        // 8 velocity and 3 position iterations. Places go in before this and come back after it,
        // so the area pass below sees rigid bodies where they now are.
        d->world->Step(float(dt), 8, 3);
        d->pull_rigid_bodies();
        d->diff_contacts();
    }
    for (size_t i = 0; i < d->bodies.size(); ++i) {
        const Body& b = d->bodies[i];
        if (b.alive && b.mode == BodyMode::AREA) d->update_area(BodyId(i));
    }
    // Waits until every area is updated, since a moved area sweeps from its step_xf: one moved
    // from x 0 to 50 without teleport covers the stretch between.
    for (Body& b : d->bodies) {
        if (!b.alive) continue;
        b.step_xf = b.xf;
        b.teleported = false;
    }
    ++d->layout;
}

// Leaves an empty list behind, so an event is handed out once and those raised during delivery
// wait for the next call.
std::vector<AreaEvent> PhysicsWorld::take_area_events() { return std::exchange(d->area_events, {}); }

std::vector<ContactEvent> PhysicsWorld::take_contact_events() { return std::exchange(d->contact_events, {}); }

std::vector<DebugShape> PhysicsWorld::debug_shapes() const {
    std::vector<DebugShape> out;
    for (const ShapeSlot& s : d->shapes) {
        if (!s.alive || s.disabled) continue;
        const Body& b = d->bodies[s.body];
        DebugShape ds;
        // Local placement applies first, then the body's: an offset of (10, 0) on an unrotated
        // body at (100, 50) draws at (110, 50).
        ds.points = s.desc.outline(b.xf * s.local);
        ds.closed = s.desc.kind != Shape2D::SEGMENT;
        switch (b.mode) {
        case BodyMode::STATIC: ds.color = Color(0.5, 0.7, 1.0, 0.8); break;
        case BodyMode::ANIMATABLE: ds.color = Color(0.6, 0.5, 1.0, 0.8); break;
        case BodyMode::CHARACTER: ds.color = Color(0.4, 1.0, 0.4, 0.8); break;
        case BodyMode::RIGID: ds.color = Color(1.0, 0.7, 0.3, 0.8); break;
        case BodyMode::AREA: ds.color = Color(0.3, 0.9, 1.0, 0.4); break;
        }
        out.push_back(std::move(ds));
    }
    return out;
}

}  // namespace engine

// Rigid bodies and joints on Box2D's dynamics; the other bodies are mirrored into Box2D's world
// (once a rigid body exists) so that rigid bodies meet them.
#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/physics/world_data.h"

namespace engine {

namespace {

// create_mirror stores the id plus one, so body 0 is kept as 1 and differs from empty user data.
BodyId body_of(b2Fixture* f) { return BodyId(f->GetBody()->GetUserData().pointer) - 1; }

// Freezing works by type: a frozen rigid body stops being dynamic, so forces and gravity no longer
// move it. Modes not named here become kinematic.
b2BodyType b2_type(const Body& b) {
    switch (b.mode) {
    case BodyMode::STATIC: return b2_staticBody;
    case BodyMode::RIGID:
        if (!b.frozen) return b2_dynamicBody;
        return b.freeze_mode == FreezeMode::STATIC ? b2_staticBody : b2_kinematicBody;
    default: return b2_kinematicBody;
    }
}

}  // namespace

/// Our 32-bit layers: two bodies meet when either one's mask covers the other's layer.
class ContactFilter : public b2ContactFilter {
public:
    explicit ContactFilter(PhysicsWorld::Data& d) : d(d) {}
    // Takes the place of Box2D's own category and mask test. One side is enough: if a has mask 2
    // and b has layer 2, they meet even when b's mask is 0.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const Body* a = d.body(body_of(fa));
        const Body* b = d.body(body_of(fb));
        if (!a || !b) return false;
        return (a->mask & b->layer) != 0 || (b->mask & a->layer) != 0;
    }

private:
    PhysicsWorld::Data& d;
};

/// Counts touching fixture pairs per pair of bodies for contact monitoring.
class ContactListener : public b2ContactListener {
public:
    explicit ContactListener(PhysicsWorld::Data& d) : d(d) {}
    void BeginContact(b2Contact* c) override { count(c, +1); }
    void EndContact(b2Contact* c) override { count(c, -1); }

private:
    // Each contact is one pair of fixtures, so it is entered on both bodies. If two shapes of a
    // body rest on a one-piece floor, the count is 2; when one lifts it falls to 1 and the bodies
    // still touch.
    void count(b2Contact* c, int delta) {
        const BodyId a = body_of(c->GetFixtureA()), b = body_of(c->GetFixtureB());
        add(a, b, delta);
        add(b, a, delta);
    }
    void add(BodyId self, BodyId other, int delta) {
        Body* s = d.body(self);
        if (!s || !s->contact_monitor) return;
        auto it = std::find_if(s->touching.begin(), s->touching.end(), [other](const auto& t) { return t.first == other; });
        if (it == s->touching.end()) {
            // An end for a body not in the list is ignored, so no count starts below zero.
            if (delta > 0) s->touching.emplace_back(other, delta);
            return;
        }
        it->second += delta;
        if (it->second <= 0) s->touching.erase(it);
    }
    PhysicsWorld::Data& d;
};

PhysicsWorld::Data::Data() = default;
PhysicsWorld::Data::~Data() = default;

// Rigid bodies need a mirror in any case; static and moved bodies only once `mirrors` is set, and
// areas not at all.
bool PhysicsWorld::Data::needs_mirror(const Body& b) const {
    return b.mode == BodyMode::RIGID || (mirrors && b.mode != BodyMode::AREA);
}

// May be called repeatedly: the Box2D world is made once, and the bodies that came before it are
// mirrored once.
void PhysicsWorld::Data::ensure_world() {
    if (!world) {
        world = std::make_unique<b2World>(to_b2(gravity));
        filter = std::make_unique<ContactFilter>(*this);
        listener = std::make_unique<ContactListener>(*this);
        world->SetContactFilter(filter.get());
        world->SetContactListener(listener.get());
    }
    if (mirrors) return;
    // Set before the loop, because needs_mirror reads it; otherwise the loop would pass over the
    // static bodies.
    mirrors = true;
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (bodies[i].alive && !bodies[i].b2 && needs_mirror(bodies[i])) create_mirror(BodyId(i));
    }
}

// Needs `world` to exist. The mirror starts with zero velocity, so a starting velocity has to be
// set afterwards.
void PhysicsWorld::Data::create_mirror(BodyId id) {
    Body& b = bodies[id];
    b2BodyDef def;
    def.type = b2_type(b);
    def.position = to_b2(b.xf.origin);
    def.angle = float(b.xf.get_rotation());
    def.userData.pointer = uintptr_t(id + 1);
    def.gravityScale = float(b.rigid.gravity_scale);
    def.linearDamping = float(b.rigid.linear_damp);
    def.angularDamping = float(b.rigid.angular_damp);
    def.allowSleep = b.rigid.can_sleep;
    def.bullet = b.rigid.continuous;
    def.fixedRotation = b.rigid.lock_rotation;
    b.b2 = world->CreateBody(&def);
    rebuild_fixtures(id);
}

void PhysicsWorld::Data::destroy_mirror(Body& b) {
    if (!b.b2) return;
    // Box2D frees the body's joints with it; forget them first.
    for (b2JointEdge* e = b.b2->GetJointList(); e; e = e->next) forget_joint(e->joint);
    // Box2D ends the touching contacts here, which reaches ContactListener and lowers the counts
    // of the monitoring bodies on the other side.
    world->DestroyBody(b.b2);
    b.b2 = nullptr;
    // The fixtures went with the body, so these pointers must not be used again.
    for (ShapeId s : b.shapes) shapes[s].fixtures.clear();
}

// Drops and remakes all fixtures of the body from its shapes. An inactive shape loses its fixtures
// and gets no new ones.
void PhysicsWorld::Data::rebuild_fixtures(BodyId id) {
    Body& b = bodies[id];
    if (!b.b2) return;
    for (ShapeId sid : b.shapes) {
        ShapeSlot& s = shapes[sid];
        for (b2Fixture* f : s.fixtures) b.b2->DestroyFixture(f);
        s.fixtures.clear();
        if (!shape_active(s)) continue;
        for (const Piece& p : s.pieces) {
            // Box2D's solver wants its skin on polygons and edges; our own copies have none.
            b2PolygonShape poly = p.polygon;
            b2EdgeShape edge = p.edge;
            poly.m_radius = edge.m_radius = b2_polygonRadius;
            b2FixtureDef def;
            def.shape = p.type == b2Shape::e_polygon ? static_cast<const b2Shape*>(&poly)
                        : p.type == b2Shape::e_edge  ? static_cast<const b2Shape*>(&edge)
                                                     : p.shape();
            // Only sets how the mass is shared among the fixtures; apply_mass scales the total to
            // the wanted mass.
            def.density = 1.0f;
            def.friction = float(b.rigid.friction);
            def.restitution = float(b.rigid.bounce);
            def.userData.pointer = uintptr_t(sid + 1);
            // CreateFixture copies the shape, so the local `poly` and `edge` may end with this
            // pass.
            s.fixtures.push_back(b.b2->CreateFixture(&def));
        }
    }
    // Runs after the loop, since the mass is summed over all fixtures.
    apply_mass(b);
}

// Gives a dynamic body its set mass while keeping the centre of mass that its shapes produce. If
// the fixtures weigh 4 and the set mass is 2, the ratio is 0.5 and the inertia is halved as well.
void PhysicsWorld::Data::apply_mass(Body& b) {
    if (!b.b2 || b.b2->GetType() != b2_dynamicBody) return;
    b2MassData md;
    // Starts again from the fixtures, so repeated calls do not scale an already scaled inertia.
    b.b2->ResetMassData();
    b.b2->GetMassData(&md);
    // With no fixture mass there is nothing to scale, and a set mass of zero or less leaves the
    // fixtures' own mass in place.
    if (md.mass <= 0 || b.rigid.mass <= 0) return;
    const float ratio = float(b.rigid.mass / md.mass);
    md.mass = float(b.rigid.mass);
    md.I *= ratio;
    b.b2->SetMassData(&md);
}

// Box2D keeps its filter decisions for existing contacts; this makes it ask ContactFilter again
// after a layer or mask has changed.
void PhysicsWorld::Data::refilter(Body& b) {
    for (ShapeId s : b.shapes) {
        for (b2Fixture* f : shapes[s].fixtures) f->Refilter();
    }
}

// Carries our transforms into Box2D before a step; pull_rigid_bodies is the way back. `dt` must
// not be zero, as velocities are divided by it.
void PhysicsWorld::Data::push_mirrors(double dt) {
    for (Body& b : bodies) {
        if (!b.alive || !b.b2) continue;
        const b2Vec2 target = to_b2(b.xf.origin);
        const float angle = float(b.xf.get_rotation());
        if (b.b2->GetType() == b2_kinematicBody && b.mode == BodyMode::ANIMATABLE) {
            // Moved by code: reach the new place through a velocity, so what rests on it rides along.
            b.b2->SetTransform(to_b2(b.step_xf.origin), float(b.step_xf.get_rotation()));
            // The body was just put back at its place at the start of the step, so this speed
            // covers exactly the way to the target: 0.05 m in 1/60 s is 3 m/s.
            b.b2->SetLinearVelocity((1.0f / float(dt)) * (target - b.b2->GetPosition()));
            b.b2->SetAngularVelocity(float(angle_difference(b.step_xf.get_rotation(), angle) / dt));
        } else if (b.xf_dirty && (b.mode != BodyMode::RIGID || b.frozen || b.b2->GetPosition() != target ||
                                  b.b2->GetAngle() != angle)) {
            // A free rigid body whose stored place equals Box2D's is not touched, so a sleeping
            // one is not woken for nothing.
            b.b2->SetTransform(target, angle);
            // SetTransform does not wake a body, so one moved into the air while asleep would hang
            // there.
            if (b.mode == BodyMode::RIGID) b.b2->SetAwake(true);
        }
        b.xf_dirty = false;
    }
}

void PhysicsWorld::Data::pull_rigid_bodies() {
    for (Body& b : bodies) {
        if (!b.alive || !b.b2) continue;
        if (b.mode == BodyMode::ANIMATABLE) {
            // The velocity served only for the step. Clearing it and setting the exact place
            // removes any rounding left by the solver.
            b.b2->SetLinearVelocity(b2Vec2_zero);
            b.b2->SetAngularVelocity(0);
            b.b2->SetTransform(to_b2(b.xf.origin), float(b.xf.get_rotation()));
            continue;
        }
        // Static and sleeping bodies keep the place already stored.
        if (b.mode != BodyMode::RIGID || b.b2->GetType() == b2_staticBody || !b.b2->IsAwake()) continue;
        const Transform2D xf(double(b.b2->GetAngle()), from_b2(b.b2->GetPosition()));
        // Taken before `b.xf` is overwritten, as the proxies need the distance moved.
        const Vector2 moved = xf.origin - b.xf.origin;
        b.xf = xf;
        refresh_body_proxies(b, moved);
        ++version;
    }
}

// Turns the running touch counts into enter and exit events by comparing them with what was
// reported last time. For each body the exits are queued before the enters.
void PhysicsWorld::Data::diff_contacts() {
    for (size_t i = 0; i < bodies.size(); ++i) {
        Body& b = bodies[i];
        if (!b.alive || !b.contact_monitor) continue;
        // Still reported and still touching stay; the rest leave; newcomers fill the free slots.
        std::vector<std::pair<BodyId, ObjectID>> kept;
        for (const auto& r : b.reported_contacts) {
            const bool touching = std::any_of(b.touching.begin(), b.touching.end(), [&](const auto& t) {
                // A body slot can be taken by another body, so the owner must match as well as the
                // id.
                return t.first == r.first && body(t.first) && bodies[t.first].owner == r.second;
            });
            if (touching) {
                kept.push_back(r);
            } else {
                // Uses the owner stored with the report, so the exit names the right object even
                // when the body is gone.
                contact_events.push_back({BodyId(i), b.owner, r.second, r.first, false});
            }
        }
        for (const auto& [other, count] : b.touching) {
            // With a limit of 2 and one contact kept, one newcomer is reported and further ones
            // wait for a free place. A limit of 0 reports none.
            if (int(kept.size()) >= b.max_contacts) break;
            if (std::any_of(kept.begin(), kept.end(), [id = other](const auto& k) { return k.first == id; })) continue;
            kept.emplace_back(other, bodies[other].owner);
            contact_events.push_back({BodyId(i), b.owner, bodies[other].owner, other, true});
        }
        b.reported_contacts = std::move(kept);
    }
}

void PhysicsWorld::set_rigid_params(BodyId id, const RigidParams& p) {
    Body* b = d->body(id);
    if (!b) return;
    // Stored even without a mirror, because create_mirror reads the settings from here.
    b->rigid = p;
    if (!b->b2) return;
    b->b2->SetGravityScale(float(p.gravity_scale));
    b->b2->SetLinearDamping(float(p.linear_damp));
    b->b2->SetAngularDamping(float(p.angular_damp));
    b->b2->SetSleepingAllowed(p.can_sleep);
    b->b2->SetBullet(p.continuous);
    b->b2->SetFixedRotation(p.lock_rotation);
    for (ShapeId s : b->shapes) {
        for (b2Fixture* f : d->shapes[s].fixtures) {
            f->SetFriction(float(p.friction));
            f->SetRestitution(float(p.bounce));
        }
    }
    // Must come last: a change through SetFixedRotation makes Box2D work out the mass from the
    // fixtures again, which would lose the set mass.
    d->apply_mass(*b);
}

void PhysicsWorld::set_linear_velocity(BodyId id, Vector2 v) {
    if (Body* b = d->body(id); b && b->b2) b->b2->SetLinearVelocity(to_b2(v));
}

Vector2 PhysicsWorld::get_linear_velocity(BodyId id) const {
    const Body* b = d->body(id);
    return b && b->b2 ? from_b2(b->b2->GetLinearVelocity()) : Vector2();
}

void PhysicsWorld::set_angular_velocity(BodyId id, double w) {
    if (Body* b = d->body(id); b && b->b2) b->b2->SetAngularVelocity(float(w));
}

double PhysicsWorld::get_angular_velocity(BodyId id) const {
    const Body* b = d->body(id);
    return b && b->b2 ? b->b2->GetAngularVelocity() : 0.0;
}

void PhysicsWorld::apply_impulse(BodyId id, Vector2 impulse, Vector2 offset) {
    if (Body* b = d->body(id); b && b->b2) {
        // The offset counts from the body's origin and does not turn with it: origin (100, 50) and
        // offset (0, 10) push at (100, 60). The final `true` wakes a sleeping body.
        b->b2->ApplyLinearImpulse(to_b2(impulse), to_b2(b->xf.origin + offset), true);
    }
}

void PhysicsWorld::apply_force(BodyId id, Vector2 force, Vector2 offset) {
    if (Body* b = d->body(id); b && b->b2) b->b2->ApplyForce(to_b2(force), to_b2(b->xf.origin + offset), true);
}

// Torques carry two lengths: pixels² to meters².
void PhysicsWorld::apply_torque_impulse(BodyId id, double impulse) {
    if (Body* b = d->body(id); b && b->b2) {
        b->b2->ApplyAngularImpulse(float(impulse / (PIXELS_PER_METER * PIXELS_PER_METER)), true);
    }
}

void PhysicsWorld::apply_torque(BodyId id, double torque) {
    if (Body* b = d->body(id); b && b->b2) b->b2->ApplyTorque(float(torque / (PIXELS_PER_METER * PIXELS_PER_METER)), true);
}

void PhysicsWorld::set_frozen(BodyId id, bool frozen, FreezeMode mode) {
    Body* b = d->body(id);
    if (!b || b->mode != BodyMode::RIGID) return;
    // Stored before the mirror check, so a mirror created later gets the right type.
    b->frozen = frozen;
    b->freeze_mode = mode;
    if (!b->b2) return;
    b->b2->SetType(b2_type(*b));
    if (!frozen) {
        // The stored place may have changed while frozen, so the simulation resumes from there.
        b->b2->SetTransform(to_b2(b->xf.origin), float(b->xf.get_rotation()));
        // Changing the type resets the mass to that of the fixtures, so the set mass is applied
        // again.
        d->apply_mass(*b);
        b->b2->SetAwake(true);
    }
}

void PhysicsWorld::set_sleeping(BodyId id, bool sleeping) {
    if (Body* b = d->body(id); b && b->b2) b->b2->SetAwake(!sleeping);
}

bool PhysicsWorld::is_sleeping(BodyId id) const {
    const Body* b = d->body(id);
    // Only a dynamic body can sleep in this sense, so a frozen one reports false.
    return b && b->b2 && b->b2->GetType() == b2_dynamicBody && !b->b2->IsAwake();
}

void PhysicsWorld::set_contact_monitor(BodyId id, bool on, int max_contacts) {
    Body* b = d->body(id);
    if (!b) return;
    // The listener counts nothing while monitoring is off, so the present contacts are counted
    // here, one per fixture pair, to match the ends that will come later.
    if (on && !b->contact_monitor && b->b2) {
        // Contacts that already touch count from now on.
        for (b2ContactEdge* e = b->b2->GetContactList(); e; e = e->next) {
            if (!e->contact->IsTouching()) continue;
            const BodyId other = BodyId(e->other->GetUserData().pointer) - 1;
            auto it = std::find_if(b->touching.begin(), b->touching.end(), [other](const auto& t) { return t.first == other; });
            if (it == b->touching.end()) b->touching.emplace_back(other, 1);
            else ++it->second;
        }
    }
    // Switching off forgets the contacts without queueing exit events.
    if (!on) {
        b->touching.clear();
        b->reported_contacts.clear();
    }
    b->contact_monitor = on;
    b->max_contacts = max_contacts;
}

// Lists the contacts reported by the last diff_contacts, so it obeys the contact limit and can lag
// behind the current touches.
std::vector<ObjectID> PhysicsWorld::get_colliding_bodies(BodyId id) const {
    std::vector<ObjectID> out;
    if (const Body* b = d->body(id)) {
        for (const auto& r : b->reported_contacts) {
            if (d->body(r.first) && d->bodies[r.first].owner == r.second) out.push_back(r.second);
        }
    }
    return out;
}

// Returns -1 unless both bodies differ and have mirrors. The anchor is a world position in pixels.
JointId PhysicsWorld::create_pin_joint(BodyId a, BodyId b, Vector2 anchor, double softness, bool collide) {
    Body* ba = d->body(a);
    Body* bb = d->body(b);
    if (!ba || !bb || a == b || !ba->b2 || !bb->b2) return -1;
    b2Joint* j;
    if (softness <= 0) {
        b2RevoluteJointDef def;
        // Works out the local anchors and the rest angle from where the bodies stand now, so
        // angular limits count from the pose at joining.
        def.Initialize(ba->b2, bb->b2, to_b2(anchor));
        def.collideConnected = collide;
        j = d->world->CreateJoint(&def);
    } else {
        // A soft pin is a spring of no rest length: the softer, the weaker.
        b2DistanceJointDef def;
        def.Initialize(ba->b2, bb->b2, to_b2(anchor), to_b2(anchor));
        def.length = 0;
        def.minLength = 0;
        // Softness is a length in pixels here: 5 lets the anchors part by up to 20 pixels.
        def.maxLength = float(softness / PIXELS_PER_METER) * 4.0f;
        // The spring frequency falls with softness: 1 gives 2 Hz and 3 gives 1 Hz. The stiffness
        // also depends on the masses at this moment.
        b2LinearStiffness(def.stiffness, def.damping, float(4.0 / (1.0 + softness)), 0.7f, ba->b2, bb->b2);
        def.collideConnected = collide;
        j = d->world->CreateJoint(&def);
    }
    size_t slot = 0;
    while (slot < d->joints.size() && d->joints[slot].joint) ++slot;
    if (slot == d->joints.size()) d->joints.emplace_back();
    d->joints[slot].joint = j;
    // Generation in the high half, slot in the low half: generation 2 in slot 3 gives 8589934595.
    // The 31-bit mask keeps ids from going negative, so -1 can mean no joint.
    return JointId(d->joints[slot].generation & 0x7FFFFFFF) << 32 | JointId(slot);
}

b2Joint* PhysicsWorld::Data::joint(JointId id) const {
    const size_t slot = size_t(id & 0xFFFFFFFF);
    // An id from before the slot was freed has an older generation and finds nothing, even if a
    // new joint sits there.
    if (id < 0 || slot >= joints.size() || (joints[slot].generation & 0x7FFFFFFF) != uint32_t(id >> 32)) return nullptr;
    return joints[slot].joint;
}

// Empties the slot and ages its generation, but leaves destroying the joint to the caller or to
// Box2D.
void PhysicsWorld::Data::forget_joint(b2Joint* j) {
    for (JointSlot& s : joints) {
        if (s.joint != j) continue;
        s.joint = nullptr;
        ++s.generation;
    }
}

void PhysicsWorld::set_joint_limits(JointId id, bool enabled, double lower, double upper) {
    b2Joint* j = d->joint(id);
    // A soft pin is a distance joint and has no angle to limit, so the call does nothing for it.
    if (!j || j->GetType() != e_revoluteJoint) return;
    auto* r = static_cast<b2RevoluteJoint*>(j);
    // Box2D requires lower <= upper, so swapped values are put in order: 0.5 and -0.5 become -0.5
    // to 0.5.
    r->SetLimits(float(std::min(lower, upper)), float(std::max(lower, upper)));
    r->EnableLimit(enabled);
}

void PhysicsWorld::free_joint(JointId id) {
    b2Joint* j = d->joint(id);
    if (!j) return;
    d->forget_joint(j);
    d->world->DestroyJoint(j);
}

bool PhysicsWorld::has_joint(JointId id) const { return d->joint(id) != nullptr; }

}  // namespace engine

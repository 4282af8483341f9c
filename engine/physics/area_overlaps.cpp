// Area overlap bookkeeping: which shapes an area holds, and the entries and exits between steps.
#include <algorithm>

#include "engine/physics/narrow_phase.h"
#include "engine/physics/world_data.h"

namespace engine {

namespace {

bool same_pair(const Overlap& a, const Overlap& b) {
    return a.other == b.other && a.other_shape == b.other_shape && a.local_shape == b.local_shape;
}

bool holds_body(const std::vector<Overlap>& pairs, BodyId other) {
    return std::any_of(pairs.begin(), pairs.end(), [other](const Overlap& o) { return o.other == other; });
}

AreaEvent make_event(BodyId area, const Body& a, const Overlap& o, bool entered, bool whole_body) {
    AreaEvent e;
    e.area = area;
    e.area_owner = a.owner;
    e.other = o.other;
    e.other_owner = o.other_owner;
    e.entered = entered;
    e.other_is_area = o.other_is_area;
    e.whole_body = whole_body;
    e.other_shape = o.other_shape;
    e.local_shape = o.local_shape;
    return e;
}

// The earliest point of a's sweep (0 at rest) at which two shapes meet, or -1.
double meet_time(const ShapeSlot& s, const b2Transform& from, const b2Vec2* motion, const ShapeSlot& c,
                 const b2Transform& at) {
    double best = -1;
    for (const Piece& pa : s.pieces) {
        for (const Piece& pc : c.pieces) {
            const PlacedPiece a{pa.shape(), from, &pa}, other{pc.shape(), at, &pc};
            if (overlaps(a, other)) return 0;
            if (!motion) continue;
            Separation sep;
            const double t = cast_fraction(a, *motion, other, 0.0, sep);
            if (t >= 0 && (best < 0 || t < best)) best = t;
        }
    }
    return best;
}

void report_entry(PhysicsWorld::Data& d, BodyId area, const Overlap& n) {
    Body& a = d.bodies[area];
    if (!holds_body(a.reported, n.other)) {
        d.area_events.push_back(make_event(area, a, n, true, true));
        d.bodies[n.other].held_by.push_back(area);
    }
    d.area_events.push_back(make_event(area, a, n, true, false));
    a.reported.push_back(n);
}

// A fast area (a bullet) can cross a watching area between two steps and stand on neither side
// of it at either end. Each watcher it crossed gets its entry now; the watcher's next look finds
// it gone and reports the exit. Only a move longer than the mover's own narrow side can skip over
// anything: shorter ones are left to the watchers' look at where the step ends.
void sweep_past_watchers(PhysicsWorld::Data& d, BodyId mover) {
    const Body& m = d.bodies[mover];
    const Vector2 motion = m.xf.origin - m.step_xf.origin;
    if (m.teleported || !m.monitorable || m.layer == 0 || motion == Vector2()) return;
    const Transform2D start(m.xf.x, m.xf.y, m.step_xf.origin);
    const Vector2 frame = m.xf.origin;
    for (ShapeId sid : m.shapes) {
        const ShapeSlot& s = d.shapes[sid];
        if (!shape_active(s)) continue;
        const Bounds there = d.shape_bounds(s, start);
        if (motion.length() <= std::min(there.hi.x - there.lo.x, there.hi.y - there.lo.y)) continue;
        b2AABB path = d.shape_aabb(s, m.xf);
        path.Combine(d.shape_aabb(s, start));
        auto meet = [&](ShapeId cid) {
            const ShapeSlot& c = d.shapes[cid];
            Body& w = d.bodies[c.body];
            if (c.body == mover || w.mode != BodyMode::AREA || !w.monitoring || !(w.mask & m.layer) || !shape_active(c))
                return;
            Overlap pair{mover, m.owner, s.index, c.index, true, 0};
            if (std::any_of(w.reported.begin(), w.reported.end(), [&](const Overlap& r) { return same_pair(r, pair); }))
                return;
            // Seen from the watcher where the step found it, the mover travels the difference.
            const Vector2 w_motion = w.teleported ? Vector2() : w.xf.origin - w.step_xf.origin;
            const b2Vec2 relative = to_b2(motion - w_motion);
            const Transform2D w_start(w.xf.x, w.xf.y, w.xf.origin - w_motion);
            pair.toi = meet_time(s, to_b2_transform(start, frame), &relative, c, to_b2_transform(w_start, frame));
            // Inside already where the last step left it: the watcher's own look has it.
            if (pair.toi > 0) report_entry(d, c.body, pair);
        };
        struct Callback {  // a watcher may sit on no layer at all: they have a tree of their own
            const b2DynamicTree* tree;
            decltype(meet)* f;
            bool QueryCallback(int32 proxy) {
                (*f)(ShapeId(reinterpret_cast<intptr_t>(tree->GetUserData(proxy))));
                return true;
            }
        };
        Callback cb{&d.watchers, &meet};
        d.watchers.Query(&cb, path);
    }
}

}  // namespace

void PhysicsWorld::Data::find_overlaps(BodyId area, bool sweep, std::vector<Overlap>& out) const {
    out.clear();
    const Body& a = bodies[area];
    const Vector2 frame = a.xf.origin;
    const Transform2D start(a.xf.x, a.xf.y, a.step_xf.origin);
    const bool sweeping = sweep && !a.teleported && start.origin != a.xf.origin;
    const b2Vec2 motion = to_b2(a.xf.origin - start.origin);
    const b2Transform from = to_b2_transform(sweeping ? start : a.xf, frame);
    for (ShapeId sid : a.shapes) {
        const ShapeSlot& s = shapes[sid];
        if (!shape_active(s)) continue;
        b2AABB box = shape_aabb(s, a.xf);
        if (sweeping) box.Combine(shape_aabb(s, start));
        query(box, a.mask, [&](ShapeId cid) {
            const ShapeSlot& c = shapes[cid];
            if (c.body == area || !shape_active(c)) return;
            const Body& o = bodies[c.body];
            if (o.mode == BodyMode::AREA && !o.monitorable) return;
            const double t = meet_time(s, from, sweeping ? &motion : nullptr, c, to_b2_transform(o.xf, frame));
            if (t >= 0) out.push_back({c.body, o.owner, c.index, s.index, o.mode == BodyMode::AREA, t});
        });
    }
    // Met along the way in order of distance, then in the order the bodies were made.
    std::sort(out.begin(), out.end(), [this](const Overlap& x, const Overlap& y) {
        if (x.toi != y.toi) return x.toi < y.toi;
        if (x.other != y.other) return bodies[x.other].serial < bodies[y.other].serial;
        if (x.other_shape != y.other_shape) return x.other_shape < y.other_shape;
        return x.local_shape < y.local_shape;
    });
}

void PhysicsWorld::Data::update_area(BodyId area) {
    sweep_past_watchers(*this, area);
    Body& a = bodies[area];
    if (!a.monitoring) return;
    std::vector<Overlap> now;
    find_overlaps(area, true, now);
    remove_pairs(area, [&now](const Overlap& r) {
        return std::none_of(now.begin(), now.end(), [&r](const Overlap& n) { return same_pair(n, r); });
    });
    for (const Overlap& n : now) {
        if (std::any_of(a.reported.begin(), a.reported.end(), [&n](const Overlap& r) { return same_pair(n, r); })) continue;
        report_entry(*this, area, n);
    }
}

void PhysicsWorld::Data::remove_pairs(BodyId area, const std::function<bool(const Overlap&)>& pred) {
    Body& a = bodies[area];
    std::vector<Overlap> gone;
    std::vector<Overlap> kept;
    for (const Overlap& r : a.reported) (pred(r) ? gone : kept).push_back(r);
    if (gone.empty()) return;
    a.reported = std::move(kept);
    for (size_t i = 0; i < gone.size(); ++i) {
        area_events.push_back(make_event(area, a, gone[i], false, false));
        const bool last_of_body = std::none_of(gone.begin() + long(i) + 1, gone.end(),
                                               [&](const Overlap& g) { return g.other == gone[i].other; });
        if (last_of_body && !holds_body(a.reported, gone[i].other)) {
            area_events.push_back(make_event(area, a, gone[i], false, true));
            std::erase(bodies[gone[i].other].held_by, area);
        }
    }
}

void PhysicsWorld::Data::drop_from_areas(BodyId gone, int only_shape) {
    Body& g = bodies[gone];
    if (only_shape >= 0 && g.mode == BodyMode::AREA && !g.reported.empty()) {
        // An area losing one of its own shapes: its pairs through that shape end.
        remove_pairs(gone, [only_shape](const Overlap& o) { return o.local_shape == only_shape; });
        for (Overlap& o : g.reported) o.local_shape -= o.local_shape > only_shape ? 1 : 0;
    }
    // Only the areas holding the body are told, in the order they were made as ever.
    std::vector<BodyId> holders = g.held_by;
    std::sort(holders.begin(), holders.end());
    for (const BodyId area : holders) {
        if (area == gone) continue;
        remove_pairs(area, [gone, only_shape](const Overlap& o) {
            return o.other == gone && (only_shape < 0 || o.other_shape == only_shape);
        });
        if (only_shape < 0) continue;
        for (Overlap& o : bodies[area].reported) {
            if (o.other == gone && o.other_shape > only_shape) --o.other_shape;
        }
    }
}

void PhysicsWorld::Data::forget_area(BodyId area) {
    for (const Overlap& o : bodies[area].reported) std::erase(bodies[o.other].held_by, area);
}

std::vector<ObjectID> PhysicsWorld::get_overlapping(BodyId area, bool areas) {
    std::vector<ObjectID> out;
    Body* a = d->body(area);
    if (!a || a->mode != BodyMode::AREA || !a->monitoring) return out;
    if (a->query_version != d->version) {
        d->find_overlaps(area, false, a->queried);
        a->query_version = d->version;
    }
    for (const Overlap& o : a->queried) {
        if (o.other_is_area != areas || !owner_alive(o.other_owner)) continue;
        if (std::find(out.begin(), out.end(), o.other_owner) == out.end()) out.push_back(o.other_owner);
    }
    return out;
}

bool PhysicsWorld::overlaps(BodyId area, ObjectID other) {
    for (bool areas : {false, true}) {
        const auto list = get_overlapping(area, areas);
        if (std::find(list.begin(), list.end(), other) != list.end()) return true;
    }
    return false;
}

}  // namespace engine

// Ray, point and shape queries against the broad phase.
#include <algorithm>
#include <cmath>

#include "engine/physics/narrow_phase.h"
#include "engine/physics/world_data.h"

namespace engine {

namespace {

bool passes(const Body& b, const QueryFilter& f) {
    // One shared bit between the body's layer and the mask is enough: layer 4 passes mask 6 but
    // not mask 3.
    if ((b.layer & f.mask) == 0) return false;
    if (b.mode == BodyMode::AREA ? !f.areas : !f.bodies) return false;
    // A body without an owner cannot be excluded, since the list holds owner ids.
    return f.exclude.empty() || b.owner.is_null() || std::find(f.exclude.begin(), f.exclude.end(), b.owner) == f.exclude.end();
}

// Bounds and exact tests must use the same moment: with at_last_step the candidates come from the
// step index, so the body's place has to be the one from that step too.
const Transform2D& place_of(const Body& b, const QueryFilter& f) { return f.at_last_step ? b.step_xf : b.xf; }

// A segment against the shapes a query may see: the nearest hit on each, in doubles. Keeps
// every hit, or only the nearest (the earliest made on a tie).
struct RayTest {
    const PhysicsWorld::Data& d;
    // Held by reference, so the filter must outlive the test. The overload that builds a filter
    // from loose arguments keeps to this, as its temporary lasts until the call it is passed to
    // returns.
    const QueryFilter& f;
    Vector2 from, to;
    std::vector<QueryHit>* all;  // null: the nearest only
    std::optional<QueryHit> best;
    double nearest = 2.0;  // beyond any fraction until something is hit

    void shape(ShapeId sid) {
        const ShapeSlot& s = d.shapes[sid];
        const Body& b = d.bodies[s.body];
        if (!shape_active(s) || !passes(b, f) || !owner_alive(b.owner)) return;
        QueryHit hit;
        bool found = false;
        for (const Piece& p : s.pieces) {
            double t;
            Vector2 n;
            // A shape made of several pieces gives one hit, at its nearest piece; `found` guards
            // the first compare, and on a tie the earlier piece stays.
            if (ray_piece(p, place_of(b, f), from, to, t, n) && (!found || t < hit.fraction)) {
                found = true;
                hit.fraction = t;
                hit.normal = n;
            }
        }
        if (!found) return;
        record(hit, b.owner, s.body, s.index);
    }

    /// A shape of the step index: a lone box is answered from the entry itself.
    void entry(const StepIndex::Entry& e) {
        if (!e.lone_box) {
            shape(e.shape);
            return;
        }
        // The layer was already checked for the whole bucket, so only the rest of what `passes`
        // tests is repeated here. The box test comes before the exclude search and the owner
        // lookup, which then run just for boxes the segment meets.
        if (e.area ? !f.areas : !f.bodies) return;
        QueryHit hit;
        if (!ray_unrotated_box(e.lo, e.hi, e.origin, from, to, hit.fraction, hit.normal)) return;
        if (!f.exclude.empty() && !e.owner.is_null() && std::find(f.exclude.begin(), f.exclude.end(), e.owner) != f.exclude.end()) return;
        if (!owner_alive(e.owner)) return;
        record(hit, e.owner, e.body, e.index);
    }

    void record(QueryHit& hit, ObjectID owner, BodyId body, int index) {
        hit.collider = owner;
        hit.body = body;
        hit.shape = index;
        hit.point = from.lerp(to, hit.fraction);
        nearest = std::min(nearest, hit.fraction);
        // With a list, each hit is kept and the caller sorts; otherwise a new hit replaces the
        // best only if it is strictly before it, so a full tie keeps the one recorded first.
        if (all) all->push_back(hit);
        else if (!best || before(hit, *best)) best = hit;
    }

    bool before(const QueryHit& a, const QueryHit& b) const {
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        // The serial makes the answer independent of the order in which trees or buckets are
        // visited.
        return d.bodies[a.body].serial < d.bodies[b.body].serial;
    }
};

struct TreeRayCallback {
    const b2DynamicTree* tree;
    RayTest* test;

    float RayCastCallback(const b2RayCastInput& clipped, int32 proxy) {
        test->shape(ShapeId(reinterpret_cast<intptr_t>(tree->GetUserData(proxy))));
        // Returning the fraction unchanged lets the tree go on over the full remaining length;
        // `nearest` is above 1 as long as nothing has been hit.
        if (test->all || test->nearest > 1) return clipped.maxFraction;
        // The tree clips in floats: keep a shape met at the same place in the running.
        return std::min(clipped.maxFraction, std::nextafter(float(test->nearest), 2.0f));
    }
};

// The world now: each layer tree the mask covers.
void cast_in_trees(const PhysicsWorld::Data& d, RayTest& test) {
    b2RayCastInput in;
    in.p1 = to_b2(test.from);
    in.p2 = to_b2(test.to);
    in.maxFraction = 1.0f;
    // Ends that differ as doubles can become equal as floats, and Box2D's tree cast needs a
    // segment with some length. The exact test in `shape` still uses the double ends.
    if (in.p1 == in.p2) {
        // Too short for the trees: a point.
        b2AABB box;
        box.lowerBound = box.upperBound = in.p1;
        d.query(box, test.f.mask, [&test](ShapeId sid) { test.shape(sid); });
        return;
    }
    for (const auto& t : d.trees) {
        if ((t->layer & test.f.mask) == 0) continue;
        d.settle(*t);
        TreeRayCallback cb{&t->tree, &test};
        // Carries the nearest hit over from the trees already cast: after a hit at 0.5, the next
        // tree is searched only to just past 0.5.
        if (!test.all && test.nearest <= 1) in.maxFraction = std::min(1.0f, std::nextafter(float(test.nearest), 2.0f));
        t->tree.RayCast(&cb, in);
    }
}

// The world as the last step left it: entries along x in the direction of the segment, until
// none can be met before the nearest hit.
void cast_in_step_index(const PhysicsWorld::Data& d, RayTest& test) {
    const Bounds seg{{std::min(test.from.x, test.to.x), std::min(test.from.y, test.to.y)},
                     {std::max(test.from.x, test.to.x), std::max(test.from.y, test.to.y)}};
    const double dx = test.to.x - test.from.x;
    for (const StepIndex::Bucket& bucket : d.step_index().buckets) {
        if ((bucket.layer & test.f.mask) == 0) continue;
        const auto first = PhysicsWorld::Data::first_reaching(bucket, seg.lo.x);
        const auto [near_lo, near_hi] = bucket.around(seg.hi.x);
        // Finds the first entry that starts to the right of the segment, which relies on entries
        // being sorted by their low x. The bracket from `around` shortens the search, and taking
        // the maximum with `first` keeps `last` from falling before it.
        const auto last = std::partition_point(std::max(first, bucket.entries.begin() + near_lo),
                                               std::max(first, bucket.entries.begin() + near_hi),
                                               [&seg](const StepIndex::Entry& e) { return e.box.lo.x <= seg.hi.x; });
        // An entry starting at lo.x is met no sooner than where the segment gets there.
        auto too_far = [&](double lo_x) {
            // Keeping all hits rules out an early stop, and a vertical segment gives no progress
            // along x to divide by.
            if (test.all || dx == 0) return false;
            // Going right from x 0 to 100, an entry starting at 60 is met no sooner than 0.6.
            // Going left, the right side counts, and it lies at most `widest` past lo_x: from 100
            // to 0 with widest 20, an entry starting at 30 is met no sooner than 0.5.
            const double reach = dx > 0 ? (lo_x - test.from.x) / dx : (test.from.x - lo_x - bucket.widest) / -dx;
            // Strictly greater, so that an entry which could tie with the nearest hit is still
            // tested and the serial can decide.
            return reach > test.nearest;
        };
        if (dx >= 0) {
            for (auto it = first; it != last && !too_far(it->box.lo.x); ++it) {
                if (it->box.meets(seg)) test.entry(*it);
            }
        } else {
            // Walks backward, so that the bound in `too_far` grows with each step and the first
            // entry too far away ends the loop. `it` stays one past the entry looked at, since
            // `last` itself is outside the range.
            for (auto it = last; it != first && !too_far((it - 1)->box.lo.x); --it) {
                if ((it - 1)->box.meets(seg)) test.entry(*(it - 1));
            }
        }
    }
}

void cast_ray(RayTest& test) {
    if (test.f.at_last_step) cast_in_step_index(test.d, test);
    else cast_in_trees(test.d, test);
}

// Calls f(shape id) for each shape whose bounds may meet `box` (pixels), now or at the last step.
template <class F>
void query_bounds(const PhysicsWorld::Data& d, const Bounds& box, const QueryFilter& filter, F&& f) {
    if (filter.at_last_step) {
        d.query_step(box, filter.mask, f);
        return;
    }
    b2AABB b;
    b.lowerBound = to_b2(box.lo);
    b.upperBound = to_b2(box.hi);
    d.query(b, filter.mask, f);
}

void sort_by_body(const PhysicsWorld::Data& d, std::vector<QueryHit>& hits, int max_results) {
    std::sort(hits.begin(), hits.end(), [&d](const QueryHit& a, const QueryHit& b) {
        // Candidates arrive in the order of the index, so sorting by serial and then shape index
        // gives a repeatable result, and the cut below drops the same hits each time.
        const uint64_t sa = d.bodies[a.body].serial, sb = d.bodies[b.body].serial;
        return sa != sb ? sa < sb : a.shape < b.shape;
    });
    // A negative limit counts as zero: with 3 hits and -1 the list is resized to 0.
    if (int(hits.size()) > max_results) hits.resize(size_t(std::max(0, max_results)));
}

}  // namespace

std::optional<QueryHit> PhysicsWorld::intersect_ray(Vector2 from, Vector2 to, uint32_t mask,
                                                    const std::vector<ObjectID>& exclude, bool bodies,
                                                    bool areas) const {
    return intersect_ray(from, to, QueryFilter{mask, exclude, bodies, areas});
}

std::optional<QueryHit> PhysicsWorld::intersect_ray(Vector2 from, Vector2 to, const QueryFilter& f) const {
    RayTest test{*d, f, from, to, nullptr, std::nullopt};
    cast_ray(test);
    return test.best;
}

std::vector<QueryHit> PhysicsWorld::intersect_ray_all(Vector2 from, Vector2 to, const QueryFilter& f) const {
    std::vector<QueryHit> hits;
    RayTest test{*d, f, from, to, &hits, std::nullopt};
    cast_ray(test);
    // Stable, because `before` does not tell apart two shapes of one body hit at the same
    // fraction; they stay in the order they were met.
    std::stable_sort(hits.begin(), hits.end(), [&test](const QueryHit& a, const QueryHit& b) { return test.before(a, b); });
    return hits;
}

std::vector<QueryHit> PhysicsWorld::intersect_point(Vector2 point, const QueryFilter& f, int max_results) const {
    std::vector<QueryHit> hits;
    query_bounds(*d, Bounds{point, point}, f, [&](ShapeId sid) {
        const ShapeSlot& s = d->shapes[sid];
        const Body& b = d->bodies[s.body];
        if (!shape_active(s) || !passes(b, f) || !owner_alive(b.owner)) return;
        const Transform2D& xf = place_of(b, f);
        // The index only compares bounds, so the pieces decide. Any number of pieces around the
        // point make one hit, and edge pieces contain no point, so they are never found here.
        if (std::none_of(s.pieces.begin(), s.pieces.end(), [&](const Piece& p) { return piece_contains(p, xf, point); })) return;
        QueryHit h;
        h.point = point;
        h.collider = b.owner;
        h.body = s.body;
        h.shape = s.index;
        hits.push_back(h);
    });
    sort_by_body(*d, hits, max_results);
    return hits;
}

std::vector<QueryHit> PhysicsWorld::intersect_shape(const Shape2D& shape, const Transform2D& xf, const QueryFilter& f,
                                                    int max_results) const {
    std::vector<QueryHit> hits;
    // The query shape's scale and skew go into its pieces; its frame is its origin.
    const Transform2D rigid(xf.get_rotation(), xf.origin);
    // A Box2D transform holds just rotation and position, so what remains of `xf` without those
    // must go into the geometry: under a scale of 2, a 20 by 20 rectangle is built as 40 by 40.
    const std::vector<Piece> pieces = build_pieces(shape, rigid.affine_inverse() * xf);
    // Besides having nothing to find, an empty list would make the call to front() below
    // undefined.
    if (pieces.empty()) return hits;
    // Both sides are placed relative to the query's origin, which keeps the float coordinates
    // small, and so precise, far from the world's origin. The bodies' transforms below must use
    // the same reference point.
    const b2Transform at = to_b2_transform(rigid, xf.origin);
    Bounds box = piece_bounds(pieces.front(), rigid);
    for (const Piece& p : pieces) box.add(piece_bounds(p, rigid));
    query_bounds(*d, box, f, [&](ShapeId sid) {
        const ShapeSlot& s = d->shapes[sid];
        const Body& b = d->bodies[s.body];
        if (!shape_active(s) || !passes(b, f) || !owner_alive(b.owner)) return;
        const b2Transform other = to_b2_transform(place_of(b, f), xf.origin);
        for (const Piece& q : pieces) {
            for (const Piece& p : s.pieces) {
                if (!engine::overlaps(PlacedPiece{q.shape(), at, &q}, PlacedPiece{p.shape(), other, &p})) continue;
                QueryHit h;
                // The point reported is the origin of the query shape, not a place of contact.
                h.point = xf.origin;
                h.collider = b.owner;
                h.body = s.body;
                h.shape = s.index;
                hits.push_back(h);
                // Leaves the callback at the first overlapping pair, so a shape is listed once.
                return;
            }
        }
    });
    sort_by_body(*d, hits, max_results);
    return hits;
}

std::vector<QueryHit> PhysicsWorld::cast_shape(const Shape2D& shape, const Transform2D& xf, Vector2 motion,
                                               const QueryFilter& f, int max_results) const {
    std::vector<QueryHit> hits;
    const Transform2D rigid(xf.get_rotation(), xf.origin);
    const std::vector<Piece> pieces = build_pieces(shape, rigid.affine_inverse() * xf);
    if (pieces.empty()) return hits;
    const b2Transform at = to_b2_transform(rigid, xf.origin);
    const Transform2D moved(xf.get_rotation(), xf.origin + motion);
    Bounds box = piece_bounds(pieces.front(), rigid);
    for (const Piece& p : pieces) {
        box.add(piece_bounds(p, rigid));
        // The motion only translates, so a box around the start and the end also covers everything
        // between them.
        box.add(piece_bounds(p, moved));
    }
    const b2Vec2 travel = to_b2(motion);
    query_bounds(*d, box, f, [&](ShapeId sid) {
        const ShapeSlot& s = d->shapes[sid];
        const Body& b = d->bodies[s.body];
        if (!shape_active(s) || !passes(b, f) || !owner_alive(b.owner)) return;
        const b2Transform other = to_b2_transform(place_of(b, f), xf.origin);
        double first = -1;
        for (const Piece& q : pieces) {
            for (const Piece& p : s.pieces) {
                const PlacedPiece mover{q.shape(), at, &q}, still{p.shape(), other, &p};
                Separation sep;
                // A pair overlapping at the start is a hit at 0 even when the motion leads apart,
                // a case for which cast_fraction alone can answer with no hit. With no motion,
                // cast_fraction returns -1, so just the shapes already overlapped are found.
                const double t = engine::overlaps(mover, still) ? 0.0 : cast_fraction(mover, travel, still, 0.0, sep);
                // Keeps the smallest fraction over all pairs: 0.4 and then 0.25 leaves 0.25, and
                // the -1 from a miss is ignored.
                if (t >= 0 && t <= 1 && (first < 0 || t < first)) first = t;
            }
        }
        if (first < 0) return;
        QueryHit h;
        h.fraction = first;
        // `motion` is in pixels like the origin, whereas `travel` is the same motion converted for
        // Box2D; the fraction holds for both.
        h.point = xf.origin + motion * first;
        h.collider = b.owner;
        h.body = s.body;
        h.shape = s.index;
        hits.push_back(h);
    });
    std::sort(hits.begin(), hits.end(), [this](const QueryHit& a, const QueryHit& b) {
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        const uint64_t sa = d->bodies[a.body].serial, sb = d->bodies[b.body].serial;
        return sa != sb ? sa < sb : a.shape < b.shape;
    });
    // Cut after sorting, so the hits that remain are the earliest along the motion.
    if (int(hits.size()) > max_results) hits.resize(size_t(std::max(0, max_results)));
    return hits;
}

}  // namespace engine

// Ray, point and shape queries against the broad phase.
#include <algorithm>

#include "engine/physics/narrow_phase.h"
#include "engine/physics/world_data.h"

namespace engine {

namespace {

bool passes(const Body& b, const QueryFilter& f) {
    if ((b.layer & f.mask) == 0) return false;
    if (b.mode == BodyMode::AREA ? !f.areas : !f.bodies) return false;
    return std::find(f.exclude.begin(), f.exclude.end(), b.owner) == f.exclude.end() || b.owner.is_null();
}

// The nearest hit of a segment on one shape, testing the start point too: Box2D's ray cast
// ignores a shape that holds the ray's start.
bool ray_shape(const ShapeSlot& s, const b2Transform& xf, const b2RayCastInput& in, QueryHit& hit) {
    bool found = false;
    for (const Piece& p : s.pieces) {
        if (p.shape()->TestPoint(xf, in.p1)) {
            hit.fraction = 0;
            hit.normal = {};
            return true;
        }
        b2RayCastOutput out;
        if (p.shape()->RayCast(&out, in, xf, 0) && (!found || out.fraction < hit.fraction)) {
            found = true;
            hit.fraction = out.fraction;
            hit.normal = {out.normal.x, out.normal.y};
        }
    }
    return found;
}

struct RayCallback {
    const PhysicsWorld::Data* d;
    const QueryFilter* f;
    b2RayCastInput in;
    bool all;
    std::vector<QueryHit>* hits;

    float RayCastCallback(const b2RayCastInput& clipped, int32 proxy) {
        const ShapeId sid = ShapeId(reinterpret_cast<intptr_t>(d->tree.GetUserData(proxy)));
        const ShapeSlot& s = d->shapes[sid];
        const Body& b = d->bodies[s.body];
        if (!shape_active(s) || !passes(b, *f) || !owner_alive(b.owner)) return clipped.maxFraction;
        QueryHit hit;
        b2RayCastInput test = in;
        test.maxFraction = clipped.maxFraction;
        if (!ray_shape(s, to_b2_transform(b.xf), test, hit)) return clipped.maxFraction;
        hit.collider = b.owner;
        hit.body = s.body;
        hit.shape = s.index;
        hits->push_back(hit);
        if (all) return clipped.maxFraction;
        return hit.fraction == 0 ? 0.0f : float(hit.fraction);
    }
};

std::vector<QueryHit> cast_ray(const PhysicsWorld::Data& d, Vector2 from, Vector2 to, const QueryFilter& f, bool all) {
    std::vector<QueryHit> hits;
    RayCallback cb{&d, &f, {}, all, &hits};
    cb.in.p1 = to_b2(from);
    cb.in.p2 = to_b2(to);
    cb.in.maxFraction = 1.0f;
    if (cb.in.p1 == cb.in.p2) return hits;  // Box2D's tree wants a segment of some length
    d.tree.RayCast(&cb, cb.in);
    std::stable_sort(hits.begin(), hits.end(), [&d](const QueryHit& a, const QueryHit& b) {
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return d.bodies[a.body].serial < d.bodies[b.body].serial;
    });
    for (QueryHit& h : hits) h.point = from.lerp(to, h.fraction);
    return hits;
}

}  // namespace

std::optional<QueryHit> PhysicsWorld::intersect_ray(Vector2 from, Vector2 to, uint32_t mask,
                                                    const std::vector<ObjectID>& exclude, bool bodies,
                                                    bool areas) const {
    return intersect_ray(from, to, QueryFilter{mask, exclude, bodies, areas});
}

std::optional<QueryHit> PhysicsWorld::intersect_ray(Vector2 from, Vector2 to, const QueryFilter& f) const {
    auto hits = cast_ray(*d, from, to, f, false);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<QueryHit> PhysicsWorld::intersect_ray_all(Vector2 from, Vector2 to, const QueryFilter& f) const {
    return cast_ray(*d, from, to, f, true);
}

std::vector<QueryHit> PhysicsWorld::intersect_point(Vector2 point, const QueryFilter& f, int max_results) const {
    std::vector<QueryHit> hits;
    const b2Vec2 p = to_b2(point);
    b2AABB box;
    box.lowerBound = box.upperBound = p;
    d->query(box, [&](ShapeId sid) {
        const ShapeSlot& s = d->shapes[sid];
        const Body& b = d->bodies[s.body];
        if (!shape_active(s) || !passes(b, f) || !owner_alive(b.owner)) return;
        const b2Transform xf = to_b2_transform(b.xf);
        if (std::none_of(s.pieces.begin(), s.pieces.end(), [&](const Piece& pc) { return pc.shape()->TestPoint(xf, p); })) return;
        QueryHit h;
        h.point = point;
        h.collider = b.owner;
        h.body = s.body;
        h.shape = s.index;
        hits.push_back(h);
    });
    std::sort(hits.begin(), hits.end(), [this](const QueryHit& a, const QueryHit& b) {
        const uint64_t sa = d->bodies[a.body].serial, sb = d->bodies[b.body].serial;
        return sa != sb ? sa < sb : a.shape < b.shape;
    });
    if (int(hits.size()) > max_results) hits.resize(size_t(std::max(0, max_results)));
    return hits;
}

std::vector<QueryHit> PhysicsWorld::intersect_shape(const Shape2D& shape, const Transform2D& xf, const QueryFilter& f,
                                                    int max_results) const {
    std::vector<QueryHit> hits;
    // The query shape's scale and skew go into its pieces; its frame is its origin.
    const Transform2D rigid(xf.get_rotation(), xf.origin);
    const std::vector<Piece> pieces = build_pieces(shape, rigid.affine_inverse() * xf);
    if (pieces.empty()) return hits;
    const b2Transform at = to_b2_transform(rigid, xf.origin);
    b2AABB box = pieces.front().aabb(to_b2_transform(rigid));
    for (const Piece& p : pieces) box.Combine(p.aabb(to_b2_transform(rigid)));
    d->query(box, [&](ShapeId sid) {
        const ShapeSlot& s = d->shapes[sid];
        const Body& b = d->bodies[s.body];
        if (!shape_active(s) || !passes(b, f) || !owner_alive(b.owner)) return;
        const b2Transform other = to_b2_transform(b.xf, xf.origin);
        for (const Piece& q : pieces) {
            for (const Piece& p : s.pieces) {
                if (!engine::overlaps(PlacedPiece{q.shape(), at}, PlacedPiece{p.shape(), other})) continue;
                QueryHit h;
                h.point = xf.origin;
                h.collider = b.owner;
                h.body = s.body;
                h.shape = s.index;
                hits.push_back(h);
                return;
            }
        }
    });
    std::sort(hits.begin(), hits.end(), [this](const QueryHit& a, const QueryHit& b) {
        const uint64_t sa = d->bodies[a.body].serial, sb = d->bodies[b.body].serial;
        return sa != sb ? sa < sb : a.shape < b.shape;
    });
    if (int(hits.size()) > max_results) hits.resize(size_t(std::max(0, max_results)));
    return hits;
}

}  // namespace engine

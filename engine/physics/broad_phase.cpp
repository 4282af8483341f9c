// The broad phase: Box2D dynamic trees per layer value for the world as it is now, and a sorted
// index of where the last step left every shape.
#include <algorithm>
#include <cmath>

#include "engine/physics/world_data.h"

namespace engine {

namespace {

// Buckets are kept in this order; the binary search in first_reaching depends on it.
bool left_of(const StepIndex::Entry& a, const StepIndex::Entry& b) { return a.box.lo.x < b.box.lo.x; }

// Entries moved a little since the last step: insertion sort costs what changed places.
void resort(std::vector<StepIndex::Entry>& e) {
    // With left edges 1, 5, 3 only the 3 moves, one place past the 5. The strict comparison stops
    // at an equal edge, so ties keep their order.
    for (size_t i = 1; i < e.size(); ++i) {
        const StepIndex::Entry moved = e[i];
        size_t j = i;
        for (; j > 0 && left_of(moved, e[j - 1]); --j) e[j] = e[j - 1];
        e[j] = moved;
    }
}

}  // namespace

b2AABB PhysicsWorld::Data::shape_aabb(const ShapeSlot& s, const Transform2D& xf) const {
    const Bounds b = shape_bounds(s, xf);
    b2AABB box;
    box.lowerBound = to_b2(b.lo);
    box.upperBound = to_b2(b.hi);
    return box;
}

Bounds PhysicsWorld::Data::shape_bounds(const ShapeSlot& s, const Transform2D& xf) const {
    // Starts from the first piece rather than an empty box, so the slot must hold at least one
    // piece.
    Bounds box = piece_bounds(s.pieces.front(), xf);
    for (size_t i = 1; i < s.pieces.size(); ++i) box.add(piece_bounds(s.pieces[i], xf));
    return box;
}

LayerTree& PhysicsWorld::Data::tree_of(uint32_t layer) {
    for (auto& t : trees) {
        if (t->layer == layer) return *t;
    }
    // One tree per exact layer value: layers 1 and 3 get separate trees although they share a bit.
    // Slots keep raw pointers to these trees, so each is allocated on its own and stays put when
    // the list grows.
    trees.push_back(std::make_unique<LayerTree>());
    trees.back()->layer = layer;
    return *trees.back();
}

void PhysicsWorld::Data::drop_proxy(ShapeSlot& s) {
    if (s.proxy >= 0) {
        s.proxy_tree->tree.DestroyProxy(s.proxy);
        // The new stamp makes stale any nearby() result whose mask covers this layer, since it may
        // still list the shape.
        s.proxy_tree->changed = ++tree_clock;
    }
    s.proxy = -1;
    s.proxy_tree = nullptr;
    s.move_pending = false;  // an entry left in the old tree's list is skipped
}

void PhysicsWorld::Data::refresh_watch(ShapeId id, Vector2 displacement) {
    ShapeSlot& s = shapes[id];
    const Body* b = body(s.body);
    // The watchers tree is what sweep_past_watchers searches. An area with an empty mask could
    // never accept a mover, so it is left out.
    const bool watches = b && shape_active(s) && b->mode == BodyMode::AREA && b->monitoring && b->mask != 0;
    if (!watches) {
        if (s.watch_proxy >= 0) watchers.DestroyProxy(s.watch_proxy);
        s.watch_proxy = -1;
    } else if (s.watch_proxy < 0) {
        s.watch_proxy = watchers.CreateProxy(shape_aabb(s, b->xf), reinterpret_cast<void*>(intptr_t(id)));
    } else {
        // Applied at once, unlike moves in the layer trees, which wait for settle().
        watchers.MoveProxy(s.watch_proxy, shape_aabb(s, b->xf), to_b2(displacement));
    }
}

void PhysicsWorld::Data::drop_all_proxies(ShapeSlot& s) {
    drop_proxy(s);
    if (s.watch_proxy >= 0) watchers.DestroyProxy(s.watch_proxy);
    s.watch_proxy = -1;
}

void PhysicsWorld::Data::refresh_proxy(ShapeId id, Vector2 displacement) {
    ShapeSlot& s = shapes[id];
    const Body* b = body(s.body);
    // An existing watch proxy is refreshed even if the body is gone or no longer an area, since
    // refresh_watch is also what removes it. This has to come before the early return below, which
    // drops only the layer proxy.
    if (s.watch_proxy >= 0 || (b && b->mode == BodyMode::AREA)) refresh_watch(id, displacement);
    if (!shape_active(s) || !b) {
        drop_proxy(s);
        return;
    }
    LayerTree& t = tree_of(b->layer);
    // After a layer change the proxy sits in another tree. Dropping it resets the proxy to -1, so
    // the code below creates a new one in the right tree.
    if (s.proxy_tree != &t) drop_proxy(s);
    // Stamped even when the move is only queued, so cached surroundings go stale before the tree
    // itself is updated.
    t.changed = ++tree_clock;
    if (s.proxy < 0) {
        s.proxy = t.tree.CreateProxy(shape_aabb(s, b->xf), reinterpret_cast<void*>(intptr_t(id)));
        s.proxy_tree = &t;
    } else {
        s.last_move = displacement;
        // Several moves before a settle queue the id once and keep only the last displacement.
        // Nothing is lost, because settle() computes the box from the body's position at that
        // time.
        if (!s.move_pending) t.moved.push_back(id);
        s.move_pending = true;
    }
}

void PhysicsWorld::Data::settle(LayerTree& t) const {
    for (ShapeId id : t.moved) {
        const ShapeSlot& s = shapes[id];
        // gone, moved to another tree, or already settled since
        if (!s.move_pending || s.proxy_tree != &t) continue;
        s.move_pending = false;
        t.tree.MoveProxy(s.proxy, shape_aabb(s, bodies[s.body].xf), to_b2(s.last_move));
    }
    t.moved.clear();
}

// Returns a reference into the body's own cache, which the next rebuild for the same body
// overwrites.
const Body::Nearby& PhysicsWorld::Data::nearby(BodyId self, Bounds region, double reach) const {
    // Room around the region, so that a walk of many short moves asks the trees only now and then.
    constexpr double ROOM = 16;  // pixels
    region.lo -= Vector2(reach, reach);
    region.hi += Vector2(reach, reach);
    Body::Nearby& n = bodies[self].nearby;
    const uint32_t mask = bodies[self].mask;
    // A region from 0 to 10 with reach 5 grows to -5..15 and is stored as -21..31. With the same
    // reach the body can then shift up to 16 pixels either way before the trees are asked again.
    bool fresh = n.valid && n.region.lo.x <= region.lo.x && n.region.lo.y <= region.lo.y &&
                 n.region.hi.x >= region.hi.x && n.region.hi.y >= region.hi.y;
    // Only trees sharing a bit with the mask count; changes on other layers leave the cache fresh.
    for (size_t i = 0; fresh && i < trees.size(); ++i) fresh = (trees[i]->layer & mask) == 0 || trees[i]->changed <= n.seen;
    if (fresh) return n;
    n.region = {region.lo - Vector2(ROOM, ROOM), region.hi + Vector2(ROOM, ROOM)};
    n.shapes.clear();
    n.boxes.clear();
    n.all_boxes = true;
    b2AABB box;
    box.lowerBound = to_b2(n.region.lo);
    box.upperBound = to_b2(n.region.hi);
    query(box, mask, [&](ShapeId cid) {
        const ShapeSlot& c = shapes[cid];
        const Body& o = bodies[c.body];
        if (c.body == self || !shape_active(c) || o.mode == BodyMode::AREA) return;
        n.shapes.push_back(cid);
        const bool unrotated = o.xf.x == Vector2(1, 0) && o.xf.y == Vector2(0, 1);
        for (const Piece& p : c.pieces) {
            // Once one piece fails, the flag stays false and boxes stops filling, so the list is
            // complete only while all_boxes holds. BoxGeometry checks the flag before using it;
            // PieceGeometry reads shapes instead.
            n.all_boxes = n.all_boxes && unrotated && p.box;
            if (n.all_boxes) n.boxes.push_back({{p.lo + o.xf.origin, p.hi + o.xf.origin}, c.body, c.index});
        }
    });
    n.seen = tree_clock;
    n.valid = true;
    return n;
}

void PhysicsWorld::Data::refresh_body_proxies(Body& b, Vector2 displacement) {
    for (ShapeId s : b.shapes) refresh_proxy(s, displacement);
}

const StepIndex& PhysicsWorld::Data::step_index() const {
    StepIndex& ix = index;
    // Two stamps decide the work: an unchanged layout returns the index as it is, an unchanged
    // shape_set only places and sorts the entries again, and anything else rebuilds the buckets.
    if (ix.built_for == layout) return ix;
    if (ix.shapes_built_for == shape_set) {
        // The same shapes, moved by a step.
        for (StepIndex::Bucket& bucket : ix.buckets) {
            bucket.widest = 0;
            for (StepIndex::Entry& e : bucket.entries) {
                e.place(*this);
                bucket.widest = std::max(bucket.widest, e.box.hi.x - e.box.lo.x);
            }
            resort(bucket.entries);
            // Must follow the sort, because the cells store positions in the sorted entries.
            bucket.index_cells();
        }
    } else {
        for (StepIndex::Bucket& bucket : ix.buckets) bucket.entries.clear();
        for (size_t i = 0; i < shapes.size(); ++i) {
            const ShapeSlot& s = shapes[i];
            const Body* b = shape_active(s) ? body(s.body) : nullptr;
            if (!b) continue;
            auto bucket = std::find_if(ix.buckets.begin(), ix.buckets.end(),
                                       [b](const StepIndex::Bucket& k) { return k.layer == b->layer; });
            if (bucket == ix.buckets.end()) {
                ix.buckets.emplace_back();
                // Adding a bucket can reallocate the vector, so the iterator is taken again from
                // the end.
                bucket = ix.buckets.end() - 1;
                bucket->layer = b->layer;
            }
            StepIndex::Entry e;
            e.shape = ShapeId(i);
            e.area = b->mode == BodyMode::AREA;
            e.index = s.index;
            e.body = s.body;
            e.owner = b->owner;
            e.place(*this);
            bucket->entries.push_back(e);
        }
        // Layers that no longer have shapes go only now, so buckets still in use keep their
        // storage through the refill.
        std::erase_if(ix.buckets, [](const StepIndex::Bucket& k) { return k.entries.empty(); });
        for (StepIndex::Bucket& bucket : ix.buckets) {
            std::sort(bucket.entries.begin(), bucket.entries.end(), left_of);
            bucket.widest = 0;
            for (const StepIndex::Entry& e : bucket.entries) bucket.widest = std::max(bucket.widest, e.box.hi.x - e.box.lo.x);
            bucket.index_cells();
        }
        ix.shapes_built_for = shape_set;
    }
    ix.built_for = layout;
    return ix;
}

void StepIndex::Entry::place(const PhysicsWorld::Data& d) {
    const ShapeSlot& s = d.shapes[shape];
    // Uses step_xf, not xf: the index describes where the last step left the shapes, whatever has
    // moved them since.
    const Transform2D& xf = d.bodies[body].step_xf;
    const Piece& p = s.pieces.front();
    lone_box = s.pieces.size() == 1 && p.box && xf.x == Vector2(1, 0) && xf.y == Vector2(0, 1);
    // origin, lo and hi are written only in this branch. Otherwise they keep earlier values, so
    // they mean something only while lone_box is true.
    if (lone_box) {
        origin = xf.origin;
        lo = p.lo;
        hi = p.hi;
        box = {lo + origin, hi + origin};
    } else {
        box = d.shape_bounds(s, xf);
    }
}

void StepIndex::Bucket::index_cells() {
    cells.assign(1, 0);
    if (entries.empty()) return;
    cells_from = entries.front().box.lo.x;
    const double span = entries.back().box.lo.x - cells_from;
    // Written as a negation so that a NaN span returns here too, as does a span of 0 when all left
    // edges are equal.
    if (!(span > 0) || !std::isfinite(span)) return;  // one cell holds them all
    // Averages one entry per cell: 4 entries over a span of 8 give 0.5 cells per unit, with one
    // extra slot for the end.
    cells_per_unit = double(entries.size()) / span;
    cells.resize(entries.size() + 1);
    size_t k = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Each cell stores the first entry lying in it or beyond. If four entries fall in cells 0,
        // 0, 1 and 3, the table reads 0, 2, 3, 3 and the loop below fills the last slot with 4.
        for (const size_t c = cell_of(entries[i].box.lo.x); k <= c; ++k) cells[k] = i;
    }
    for (; k < cells.size(); ++k) cells[k] = entries.size();
}

std::vector<StepIndex::Entry>::const_iterator PhysicsWorld::Data::first_reaching(const StepIndex::Bucket& b, double x) {
    // No entry is wider than widest, so one starting left of this ends before x. With widest 10
    // and x 100, entries starting before 90 are skipped. Those from the result onward may still
    // end short of x.
    const double from = x - b.widest;
    const auto [lo, hi] = b.around(from);
    return std::partition_point(b.entries.begin() + lo, b.entries.begin() + hi,
                                [from](const StepIndex::Entry& e) { return e.box.lo.x < from; });
}

}  // namespace engine

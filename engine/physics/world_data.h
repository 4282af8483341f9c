#pragma once

// Internal to the physics module: what PhysicsWorld keeps.
#include <box2d/box2d.h>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/object_id.h"
#include "engine/physics/collision_pieces.h"
#include "engine/physics/narrow_phase.h"
#include "engine/physics/physics_world.h"

namespace engine {

struct ShapeSlot {
    bool alive = false;
    BodyId body = -1;
    int index = 0;  // position among the body's shapes
    Shape2D desc;
    Transform2D local;
    bool disabled = false;
    std::vector<Piece> pieces;
    int32_t proxy = -1;
    struct LayerTree* proxy_tree = nullptr;  // the tree holding `proxy`
    int32_t watch_proxy = -1;                // in the watchers' tree, while its area watches
    // A move the tree has not been told of yet (see LayerTree::moved); cleared by the tree's
    // settling, which queries do, hence mutable.
    mutable bool move_pending = false;
    Vector2 last_move;  // pixels: the latest move, for the tree's prediction of the next
    std::vector<b2Fixture*> fixtures;
};

/// One overlap an area holds: another body's shape against one of the area's own.
struct Overlap {
    BodyId other = -1;
    ObjectID other_owner;
    int other_shape = -1, local_shape = -1;
    bool other_is_area = false;
    double toi = 0;  // where along the area's sweep it was met (0: at its start or standing still)
};

struct Body {
    bool alive = false;
    uint64_t serial = 0;  // creation order, for stable answers
    BodyMode mode = BodyMode::STATIC;
    ObjectID owner;
    uint32_t layer = 1, mask = 1;
    Transform2D xf, step_xf;  // now, and at the end of the last step
    bool teleported = true;   // no sweep from step_xf
    std::vector<ShapeId> shapes;
    // areas
    bool monitoring = true, monitorable = true;
    std::vector<Overlap> reported;
    std::vector<BodyId> held_by;  // areas whose reported pairs name this body, so a free visits only them
    uint64_t query_version = ~0ull;
    std::vector<Overlap> queried;
    // rigid bodies and their Box2D mirrors
    b2Body* b2 = nullptr;
    RigidParams rigid;
    bool frozen = false;
    FreezeMode freeze_mode = FreezeMode::STATIC;
    bool xf_dirty = false;
    bool contact_monitor = false;
    int max_contacts = 0;
    std::vector<std::pair<BodyId, int>> touching;  // other body, touching fixture pairs
    std::vector<std::pair<BodyId, ObjectID>> reported_contacts;
    // characters: what the last move found near it, kept while the move stays inside `region`
    // and no tree its mask looks into has changed since `seen`
    struct NearbyBox {
        Bounds box;  // world pixels
        BodyId body;
        int shape;  // index on its body
    };
    struct Nearby {
        bool valid = false;
        Bounds region;
        uint64_t seen = 0;
        std::vector<ShapeId> shapes;
        bool all_boxes = true;         // every piece a box on an unrotated body: then `boxes` holds them
        std::vector<NearbyBox> boxes;
    };
    mutable Nearby nearby;
};

/// The proxies of the shapes whose bodies have one layer value: a query or a move searches only
/// the trees its mask covers.
struct LayerTree {
    uint32_t layer = 0;
    b2DynamicTree tree;
    /// Shapes moved since the tree last answered a query: their proxies catch up only then, so
    /// bodies of a layer nobody looks into "now" (a crowd seen by last-step rays) cost no tree work.
    std::vector<ShapeId> moved;
    uint64_t changed = 0;  // the world's tree clock when a proxy last came, went or moved here
};

/// Shapes where the last step left their bodies, per layer value, sorted by their left edge:
/// the broad phase of queries that see the world as the step left it.
struct StepIndex {
    struct Entry {
        Bounds box;
        ShapeId shape = -1;
        // A shape of one box piece on an unrotated body (most of a crowd): a ray is answered
        // from the entry alone, without visiting the shape or its body.
        bool lone_box = false;
        bool area = false;
        int index = 0;  // of the shape on its body
        BodyId body = -1;
        ObjectID owner;
        Vector2 origin, lo, hi;  // the body where the step left it; the box on the body
        /// Reads the shape where the step left its body.
        void place(const PhysicsWorld::Data& d);
    };
    struct Bucket {
        uint32_t layer = 0;
        double widest = 0;  // no entry is wider: bounds how far left of a range a meeting one starts
        std::vector<Entry> entries;
        /// The entries whose left edge may equal `x`: those before lie left of it, those after right.
        std::pair<size_t, size_t> around(double x) const {
            const size_t c = cell_of(x);
            return {cells[c], c + 1 < cells.size() ? cells[c + 1] : entries.size()};
        }
        /// Cuts the span of left edges into cells again, after the entries moved or changed.
        void index_cells();

    private:
        // Cells of equal width along x over the left edges, about one entry each: cells[k] is the
        // first entry in cell k or after, so a search looks only among a cell's few entries.
        double cells_from = 0, cells_per_unit = 1;
        std::vector<size_t> cells = std::vector<size_t>(1, 0);
        size_t cell_of(double x) const {
            const double k = (x - cells_from) * cells_per_unit;  // grows with x: the cells keep the order
            if (!(k > 0)) return 0;
            const size_t last = cells.size() - 1;
            return k >= double(last) ? last : size_t(k);
        }
    };
    std::vector<Bucket> buckets;
    uint64_t built_for = ~0ull;        // the layout it shows
    uint64_t shapes_built_for = ~0ull;  // the set of shapes it holds
};

class ContactFilter;
class ContactListener;

struct PhysicsWorld::Data {
    Vector2 gravity{0, 980};
    std::vector<Body> bodies;
    std::vector<BodyId> free_bodies;
    std::vector<ShapeSlot> shapes;
    std::vector<ShapeId> free_shapes;
    uint64_t next_serial = 1;
    uint64_t version = 0;  // bumped by anything that may change an overlap
    uint64_t layout = 0;   // bumped by a step and by anything that changes which shapes exist
    uint64_t shape_set = 0;  // bumped by anything that changes which shapes exist, or their layers
    std::vector<std::unique_ptr<LayerTree>> trees;
    uint64_t tree_clock = 0;  // ticks at every change of any layer tree
    /// The shapes of areas that watch (monitoring, with a mask), wherever they are now: what a
    /// fast mover may cross. Areas that watch nothing, often most of them, are not here.
    b2DynamicTree watchers;
    mutable StepIndex index;
    std::unique_ptr<b2World> world;
    std::unique_ptr<ContactFilter> filter;
    std::unique_ptr<ContactListener> listener;
    bool mirrors = false;  // static, animatable and character bodies have Box2D bodies too
    struct JointSlot {
        b2Joint* joint = nullptr;
        uint32_t generation = 0;  // bumped each time the slot's joint goes
    };
    std::vector<JointSlot> joints;
    b2Joint* joint(JointId id) const;
    /// The slot of `j` goes: ids that named it match nothing from now on.
    void forget_joint(b2Joint* j);
    std::vector<AreaEvent> area_events;
    std::vector<ContactEvent> contact_events;
    double last_dt = 1.0 / 60.0;

    Data();
    ~Data();

    Body* body(BodyId id) { return id >= 0 && size_t(id) < bodies.size() && bodies[id].alive ? &bodies[id] : nullptr; }
    const Body* body(BodyId id) const { return const_cast<Data*>(this)->body(id); }
    ShapeSlot* shape(ShapeId id) { return id >= 0 && size_t(id) < shapes.size() && shapes[id].alive ? &shapes[id] : nullptr; }
    const ShapeSlot* shape(ShapeId id) const { return const_cast<Data*>(this)->shape(id); }

    /// Calls f(shape id) for every proxy whose fat box meets `box` (meters, absolute) and whose
    /// body's layer `mask` covers.
    template <class F>
    void query(const b2AABB& box, uint32_t mask, F&& f) const {
        using Fn = std::remove_reference_t<F>;
        struct Callback {
            const b2DynamicTree* tree;
            Fn* f;
            bool QueryCallback(int32 proxy) {
                (*f)(ShapeId(reinterpret_cast<intptr_t>(tree->GetUserData(proxy))));
                return true;
            }
        };
        for (const auto& t : trees) {
            if ((t->layer & mask) == 0) continue;
            settle(*t);
            Callback cb{&t->tree, &f};
            t->tree.Query(&cb, box);
        }
    }

    /// Calls f(shape id) for every shape whose box where the last step left it meets `box`, in
    /// a layer `mask` covers.
    template <class F>
    void query_step(const Bounds& box, uint32_t mask, F&& f) const {
        for (const StepIndex::Bucket& bucket : step_index().buckets) {
            if ((bucket.layer & mask) == 0) continue;
            for (auto it = first_reaching(bucket, box.lo.x); it != bucket.entries.end() && it->box.lo.x <= box.hi.x; ++it) {
                if (it->box.meets(box)) f(it->shape);
            }
        }
    }

    /// The shapes of bodies (not areas) other than `self` whose proxies may come within `reach` of
    /// `region` (pixels), in the layers `self`'s mask covers; reused from the last call while true.
    const Body::Nearby& nearby(BodyId self, Bounds region, double reach) const;

    b2AABB shape_aabb(const ShapeSlot& s, const Transform2D& xf) const;
    /// The shape's world bounds in pixels with its body at `xf`.
    Bounds shape_bounds(const ShapeSlot& s, const Transform2D& xf) const;
    LayerTree& tree_of(uint32_t layer);
    /// Brings the proxies of the shapes moved since `t` last answered to where they are now
    /// (queries do it, const as they are: the trees are held by pointer).
    void settle(LayerTree& t) const;
    void refresh_proxy(ShapeId id, Vector2 displacement);
    void refresh_body_proxies(Body& b, Vector2 displacement);
    void drop_proxy(ShapeSlot& s);
    /// Puts the shape in the watchers' tree, moves it there, or takes it out, as its area is now.
    void refresh_watch(ShapeId id, Vector2 displacement);
    /// A shape goes: out of every tree.
    void drop_all_proxies(ShapeSlot& s);
    /// Shapes came, went or changed: overlaps and the step index are out of date.
    void changed_shapes() {
        ++version;
        ++layout;
        ++shape_set;
    }
    /// The index of where the last step left every shape, brought up to date.
    const StepIndex& step_index() const;
    /// The first entry of a bucket that may reach `x` or further right.
    static std::vector<StepIndex::Entry>::const_iterator first_reaching(const StepIndex::Bucket& b, double x);

    // rigid_dynamics.cpp
    void ensure_world();
    void create_mirror(BodyId id);
    void destroy_mirror(Body& b);
    void rebuild_fixtures(BodyId id);
    void apply_mass(Body& b);
    void refilter(Body& b);
    void push_mirrors(double dt);
    void pull_rigid_bodies();
    void diff_contacts();
    bool needs_mirror(const Body& b) const;

    // area_overlaps.cpp
    void find_overlaps(BodyId area, bool sweep, std::vector<Overlap>& out) const;
    void update_area(BodyId area);
    /// Drops the pairs of `area` that `pred` picks, reporting their exits.
    void remove_pairs(BodyId area, const std::function<bool(const Overlap&)>& pred);
    /// A body (or one shape of it, when `only_shape` >= 0) leaves every area that held it.
    void drop_from_areas(BodyId gone, int only_shape);
    /// An area goes: the bodies it held stop naming it.
    void forget_area(BodyId area);
};

/// Bodies made without an owner (tests of the bare world) count as alive.
inline bool owner_alive(ObjectID id) { return id.is_null() || ObjectDB::get(id) != nullptr; }

/// Whether `b`'s shapes can be met by a query or a move (areas and bodies alike).
inline bool shape_active(const ShapeSlot& s) { return s.alive && !s.disabled && !s.pieces.empty(); }

}  // namespace engine

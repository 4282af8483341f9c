// Character motion: move_and_slide and move_and_collide on our own sweeps.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/math.h"
#include "engine/physics/narrow_phase.h"
#include "engine/physics/world_data.h"

namespace engine {

namespace {

constexpr int RECOVERY_PASSES = 4;
constexpr double ANGLE_TOLERANCE = 0.01;  // radians

struct MotionHit {
    bool hit = false;
    double fraction = 1.0;
    Vector2 travel, normal, point;
    BodyId body = -1;
    int shape = -1, local_shape = -1;
};

bool unrotated(const Transform2D& xf) { return xf.x == Vector2(1, 0) && xf.y == Vector2(0, 1); }

// How a piece of the character stands to an obstacle, in pixels.
struct Contact {
    double distance = 0;
    Vector2 normal, point;  // the normal leaves the obstacle; the point is the obstacle's, in the world
};

// The sweep of a character against what it may meet, over a geometry G that tells how the
// character's piece `i` placed at a position stands to obstacle `j` (`separate`), and where
// along a motion it comes within a margin of it (`cast`).
template <class G>
class Mover {
public:
    explicit Mover(G geometry) : g(std::move(geometry)) {}

    /// Moves from `pos` by `motion` (pixels), first out of anything closer than the margin.
    MotionHit test(Vector2 pos, Vector2 motion, double margin, BodyId skip) {
        MotionHit r;
        const Vector2 recovered = recover_once(pos, margin, skip);
        for (size_t i = 0; i < g.own_count(); ++i) {
            for (size_t j = 0; j < g.obstacle_count(); ++j) {
                if (g.obstacle_body(j) == skip) continue;
                Contact c;
                const double t = g.cast(i, recovered, motion, j, margin, c);
                if (t < 0 || t >= r.fraction) continue;
                r.hit = true;
                r.fraction = t;
                r.normal = c.normal;
                r.point = c.point;
                r.body = g.obstacle_body(j);
                r.shape = g.obstacle_shape(j);
                r.local_shape = g.own_shape(i);
            }
        }
        r.travel = (recovered - pos) + (r.hit ? motion * r.fraction : motion);
        return r;
    }

private:
    // A slide that met a floor at once tests again from the same place: recover once for both.
    Vector2 recover_once(Vector2 pos, double margin, BodyId skip) {
        Recovery& last = last_recovery;
        if (!last.done || last.from != pos || last.margin != margin || last.skip != skip)
            last = Recovery{true, pos, margin, skip, recover(pos, margin, skip)};
        return last.to;
    }

    // Pushes the character out of what it sinks into, deepest first, to the safe margin.
    Vector2 recover(Vector2 pos, double margin, BodyId skip) const {
        for (int pass = 0; pass < RECOVERY_PASSES; ++pass) {
            double worst = 0;
            Vector2 normal;
            for (size_t i = 0; i < g.own_count(); ++i) {
                for (size_t j = 0; j < g.obstacle_count(); ++j) {
                    if (g.obstacle_body(j) == skip) continue;
                    const Contact c = g.separate(i, pos, j);
                    if (c.distance >= margin * 0.5 || margin - c.distance <= worst) continue;
                    worst = margin - c.distance;
                    normal = c.normal;
                }
            }
            if (worst <= 0) break;
            pos += normal * worst;
        }
        return pos;
    }

    struct Recovery {
        bool done = false;
        Vector2 from;
        double margin = 0;
        BodyId skip = -1;
        Vector2 to;
    };
    G g;
    Recovery last_recovery;
};

// Any pieces, through Box2D's distance and our iterative cast, all relative to where the move
// started (so Box2D's floats stay small near the character).
class PieceGeometry {
public:
    PieceGeometry(const PhysicsWorld::Data& d, BodyId self, double reach)
        : frame(d.bodies[self].xf.origin), own(scratch().own), obstacles(scratch().obstacles) {
        own.clear();
        obstacles.clear();
        const Body& b = d.bodies[self];
        rot = to_b2_rotation(b.xf);
        Bounds region;
        bool any = false;
        for (ShapeId sid : b.shapes) {
            const ShapeSlot& s = d.shapes[sid];
            if (!shape_active(s)) continue;
            for (const Piece& p : s.pieces) own.push_back({&p, s.index});
            const Bounds box = d.shape_bounds(s, b.xf);
            if (any) region.add(box);
            else region = box;
            any = true;
        }
        if (!any) return;
        for (ShapeId cid : d.nearby(self, region, reach).shapes) {
            const ShapeSlot& c = d.shapes[cid];
            const b2Transform xf = to_b2_transform(d.bodies[c.body].xf, frame);
            for (const Piece& p : c.pieces) obstacles.push_back({{p.shape(), xf, &p}, c.body, c.index});
        }
    }

    size_t own_count() const { return own.size(); }
    size_t obstacle_count() const { return obstacles.size(); }
    BodyId obstacle_body(size_t j) const { return obstacles[j].body; }
    int obstacle_shape(size_t j) const { return obstacles[j].shape; }
    int own_shape(size_t i) const { return own[i].shape; }

    Contact separate(size_t i, Vector2 pos, size_t j) const {
        const Separation sep = separation(placed(own[i], pos), obstacles[j].piece);
        return {sep.distance * PIXELS_PER_METER, Vector2(sep.normal.x, sep.normal.y), from_b2(sep.point_b) + frame};
    }

    double cast(size_t i, Vector2 pos, Vector2 motion, size_t j, double margin, Contact& c) const {
        Separation sep;
        const double t = cast_fraction(placed(own[i], pos), to_b2(motion), obstacles[j].piece, margin / PIXELS_PER_METER, sep);
        c = {sep.distance * PIXELS_PER_METER, Vector2(sep.normal.x, sep.normal.y).normalized(), from_b2(sep.point_b) + frame};
        return t;
    }

private:
    struct Own {
        const Piece* piece;
        int shape;  // index of its shape on the character
    };
    struct Obstacle {
        PlacedPiece piece;
        BodyId body;
        int shape;
    };
    // One move at a time: the buffers are kept between moves rather than made for each.
    struct Scratch {
        std::vector<Own> own;
        std::vector<Obstacle> obstacles;
    };
    static Scratch& scratch() {
        thread_local Scratch s;
        return s;
    }
    PlacedPiece placed(const Own& o, Vector2 pos) const {
        return {o.piece->shape(), b2Transform(to_b2(pos - frame), rot), o.piece};
    }

    Vector2 frame;
    b2Rot rot;
    std::vector<Own>& own;
    std::vector<Obstacle>& obstacles;
};

// A character of boxes on an unrotated body among boxes on unrotated bodies (a crowd of walkers
// on flat ground): exact box sweeps in world pixels, in doubles, against the boxes its last
// look around found, kept while nothing near it has changed.
class BoxGeometry {
public:
    /// The geometry when every piece on both sides is such a box.
    static std::optional<BoxGeometry> of(const PhysicsWorld::Data& d, BodyId self, double reach) {
        const Body& b = d.bodies[self];
        if (!unrotated(b.xf)) return std::nullopt;
        BoxGeometry g;
        Bounds region;
        for (ShapeId sid : b.shapes) {
            const ShapeSlot& s = d.shapes[sid];
            if (!shape_active(s)) continue;
            for (const Piece& p : s.pieces) {
                if (!p.box || g.own_n == MAX_OWN) return std::nullopt;
                const Bounds box{p.lo + b.xf.origin, p.hi + b.xf.origin};
                if (g.own_n == 0) region = box;
                else region.add(box);
                g.own[g.own_n++] = {p.lo, p.hi, s.index};
            }
        }
        if (g.own_n == 0) return std::nullopt;
        const Body::Nearby& near = d.nearby(self, region, reach);
        if (!near.all_boxes) return std::nullopt;
        g.obstacles = &near.boxes;
        return g;
    }

    size_t own_count() const { return own_n; }
    size_t obstacle_count() const { return obstacles->size(); }
    BodyId obstacle_body(size_t j) const { return (*obstacles)[j].body; }
    int obstacle_shape(size_t j) const { return (*obstacles)[j].shape; }
    int own_shape(size_t i) const { return own[i].shape; }

    Contact separate(size_t i, Vector2 pos, size_t j) const {
        const BoxGap g = box_gap(box_at(i, pos), (*obstacles)[j].box);
        return {g.distance, g.normal, g.point_b};
    }

    double cast(size_t i, Vector2 pos, Vector2 motion, size_t j, double margin, Contact& c) const {
        BoxGap g;
        const double t = box_cast(box_at(i, pos), motion, (*obstacles)[j].box, margin, g);
        c = {g.distance, g.normal, g.point_b};
        return t;
    }

private:
    static constexpr size_t MAX_OWN = 4;
    struct Own {
        Vector2 lo, hi;  // on the body
        int shape;
    };
    Bounds box_at(size_t i, Vector2 pos) const { return {own[i].lo + pos, own[i].hi + pos}; }

    Own own[MAX_OWN];
    size_t own_n = 0;
    const std::vector<Body::NearbyBox>* obstacles = nullptr;
};

// Whether `n` lies within `max_angle` of `dir`: a dot product against the cosine of the angle,
// worked out again only when the angle changes (it hardly ever does).
bool within_angle(Vector2 n, Vector2 dir, double max_angle) {
    const double limit = max_angle + ANGLE_TOLERANCE;
    if (limit >= PI) return true;
    if (limit < 0) return false;
    thread_local double cached_limit = 0, cached_cos = 1;
    if (limit != cached_limit) {
        cached_limit = limit;
        cached_cos = std::cos(limit);
    }
    return n.dot(dir) >= cached_cos;
}

Vector2 body_velocity(const PhysicsWorld::Data& d, BodyId id) {
    const Body& b = d.bodies[id];
    if (b.b2 && b.mode == BodyMode::RIGID) return from_b2(b.b2->GetLinearVelocity());
    if (b.mode == BodyMode::ANIMATABLE && d.last_dt > 0) return (b.xf.origin - b.step_xf.origin) / d.last_dt;
    return {};
}

SlideCollision to_collision(const PhysicsWorld::Data& d, const MotionHit& r, Vector2 motion) {
    SlideCollision c;
    c.position = r.point;
    c.normal = r.normal;
    c.travel = r.travel;
    c.remainder = motion * (1.0 - r.fraction);
    c.collider = d.bodies[r.body].owner;
    c.collider_body = r.body;
    c.collider_shape = r.shape;
    c.local_shape = r.local_shape;
    c.collider_velocity = body_velocity(d, r.body);
    return c;
}

// move_and_slide once the geometry of the move is known: `carry` is how far the floor moved.
template <class G>
Vector2 slide(PhysicsWorld& w, PhysicsWorld::Data& d, BodyId id, Mover<G>& mover, Vector2 velocity, Vector2 carry,
              double dt, const CharacterParams& p, CharacterState& st) {
    const Body* b = &d.bodies[id];
    const Vector2 up = p.up_direction.length_squared() > 0 ? p.up_direction.normalized() : Vector2(0, -1);
    Vector2 motion = velocity * dt;
    Vector2 pos = b->xf.origin;
    if (carry != Vector2()) pos += mover.test(pos, carry, p.safe_margin, st.floor_body).travel;
    st.platform_velocity = dt > 0 ? carry / dt : Vector2();

    const bool was_on_floor = st.on_floor;
    st.on_floor = st.on_wall = st.on_ceiling = false;
    st.floor_normal = st.wall_normal = {};
    st.floor_body = -1;
    st.collisions.clear();
    for (int i = 0; i < p.max_slides && motion.length_squared() > 1e-12; ++i) {
        const MotionHit r = mover.test(pos, motion, p.safe_margin, -1);
        pos += r.travel;
        if (!r.hit) break;
        st.collisions.push_back(to_collision(d, r, motion));
        const Vector2 n = r.normal;
        const bool floor_hit = within_angle(n, up, p.floor_max_angle);
        if (floor_hit) {
            st.on_floor = true;
            st.floor_normal = n;
            st.floor_body = r.body;
            // Falling straight onto a slope: stand, rather than creep down it.
            if (p.floor_stop_on_slope && (motion.normalized() + up).length() < 0.01) {
                velocity -= up * velocity.dot(up);
                break;
            }
        } else if (within_angle(n, -up, p.floor_max_angle)) {
            st.on_ceiling = true;
        } else {
            st.on_wall = true;
            st.wall_normal = n;
        }
        motion = (motion * (1.0 - r.fraction)).slide(n);
        // A floor turns the step's motion but not the speed: a walk keeps its pace up a slope.
        if (!floor_hit && velocity.dot(n) < 0) velocity = velocity.slide(n);
    }
    // Walking down a slope or over a step: stay on the floor within the snap length.
    if (!st.on_floor && was_on_floor && velocity.dot(up) <= 0 && p.floor_snap_length > 0) {
        const MotionHit r = mover.test(pos, -up * p.floor_snap_length, p.safe_margin, -1);
        if (r.hit && within_angle(r.normal, up, p.floor_max_angle)) {
            pos += r.travel;
            st.on_floor = true;
            st.floor_normal = r.normal;
            st.floor_body = r.body;
        }
    }
    // Standing ends a fall; a speed that leaves the floor (a jump) is kept.
    if (st.on_floor && velocity.dot(up) < 0) velocity -= up * velocity.dot(up);
    w.set_transform(id, Transform2D(b->xf.x, b->xf.y, pos), false);
    if (const Body* f = st.on_floor ? d.body(st.floor_body) : nullptr) {
        st.floor_xform = f->xf;
        st.on_floor_local = f->xf.affine_inverse().xform(pos);
    }
    return velocity;
}

}  // namespace

Vector2 PhysicsWorld::move_and_slide(BodyId id, Vector2 velocity, double dt, const CharacterParams& p,
                                     CharacterState& st) {
    const Body* b = d->body(id);
    if (!b) return velocity;
    // A floor that moved since the character last stood on it carries the character along.
    Vector2 carry;
    const Body* floor = st.on_floor ? d->body(st.floor_body) : nullptr;
    if (floor && floor->xf != st.floor_xform) carry = floor->xf.xform(st.on_floor_local) - b->xf.origin;
    const double reach = (velocity * dt).length() + carry.length() + p.floor_snap_length + p.safe_margin + 1.0;
    if (auto boxes = BoxGeometry::of(*d, id, reach)) {
        Mover<BoxGeometry> mover(*boxes);
        return slide(*this, *d, id, mover, velocity, carry, dt, p, st);
    }
    Mover<PieceGeometry> mover(PieceGeometry(*d, id, reach));
    return slide(*this, *d, id, mover, velocity, carry, dt, p, st);
}

std::optional<SlideCollision> PhysicsWorld::move_and_collide(BodyId id, Vector2 motion, double safe_margin,
                                                             bool test_only) {
    Body* b = d->body(id);
    if (!b) return std::nullopt;
    const double reach = motion.length() + safe_margin + 1.0;
    MotionHit r;
    if (auto boxes = BoxGeometry::of(*d, id, reach))
        r = Mover<BoxGeometry>(*boxes).test(b->xf.origin, motion, safe_margin, -1);
    else
        r = Mover<PieceGeometry>(PieceGeometry(*d, id, reach)).test(b->xf.origin, motion, safe_margin, -1);
    if (!test_only) set_transform(id, Transform2D(b->xf.x, b->xf.y, b->xf.origin + r.travel), false);
    if (!r.hit) return std::nullopt;
    return to_collision(*d, r, motion);
}

}  // namespace engine

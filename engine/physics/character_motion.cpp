// Character motion: move_and_slide and move_and_collide on our own sweeps.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/physics/narrow_phase.h"
#include "engine/physics/world_data.h"

namespace engine {

namespace {

constexpr int RECOVERY_PASSES = 4;
constexpr double ANGLE_TOLERANCE = 0.01;  // radians

struct Obstacle {
    PlacedPiece piece;
    BodyId body;
    int shape;
};

struct MotionHit {
    bool hit = false;
    double fraction = 1.0;
    Vector2 travel, normal, point;
    BodyId body = -1;
    int shape = -1, local_shape = -1;
};

// The character's pieces and what they may meet, all relative to where the move started (so
// Box2D's floats stay small near the character).
class Mover {
public:
    Mover(const PhysicsWorld::Data& d, BodyId self, double reach)
        : frame(d.bodies[self].xf.origin), own(scratch().own), obstacles(scratch().obstacles) {
        own.clear();
        obstacles.clear();
        const Body& b = d.bodies[self];
        rot = to_b2_rotation(b.xf);
        b2AABB region;
        bool any = false;
        for (ShapeId sid : b.shapes) {
            const ShapeSlot& s = d.shapes[sid];
            if (!shape_active(s)) continue;
            for (const Piece& p : s.pieces) own.push_back({&p, s.index});
            const b2AABB box = d.shape_aabb(s, b.xf);
            if (any) region.Combine(box);
            else region = box;
            any = true;
        }
        if (!any) return;
        const float r = float(reach / PIXELS_PER_METER);
        region.lowerBound -= b2Vec2(r, r);
        region.upperBound += b2Vec2(r, r);
        d.query(region, b.mask, [&](ShapeId cid) {
            const ShapeSlot& c = d.shapes[cid];
            if (c.body == self || !shape_active(c)) return;
            const Body& o = d.bodies[c.body];
            if (o.mode == BodyMode::AREA) return;
            const b2Transform xf = to_b2_transform(o.xf, frame);
            for (const Piece& p : c.pieces) obstacles.push_back({{p.shape(), xf, &p}, c.body, c.index});
        });
    }

    /// Moves from `pos` by `motion` (pixels), first out of anything closer than the margin.
    MotionHit test(Vector2 pos, Vector2 motion, double margin, BodyId skip) {
        MotionHit r;
        const double m = margin / PIXELS_PER_METER;
        const Vector2 recovered = recover_once(pos, m, skip);
        const b2Vec2 move = to_b2(motion);
        for (const Own& piece : own) {
            const PlacedPiece a = placed(piece, recovered);
            for (const Obstacle& o : obstacles) {
                if (o.body == skip) continue;
                Separation sep;
                const double t = cast_fraction(a, move, o.piece, m, sep);
                if (t < 0 || t >= r.fraction) continue;
                r.hit = true;
                r.fraction = t;
                r.normal = Vector2(sep.normal.x, sep.normal.y).normalized();
                r.point = from_b2(sep.point_b) + frame;
                r.body = o.body;
                r.shape = o.shape;
                r.local_shape = piece.shape;
            }
        }
        r.travel = (recovered - pos) + (r.hit ? motion * r.fraction : motion);
        return r;
    }

private:
    struct Own {
        const Piece* piece;
        int shape;  // index of its shape on the character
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

    // A slide that met a floor at once tests again from the same place: recover once for both.
    Vector2 recover_once(Vector2 pos, double m, BodyId skip) {
        if (!last_recovery || last_recovery->from != pos || last_recovery->margin != m || last_recovery->skip != skip)
            last_recovery = Recovery{pos, m, skip, recover(pos, m, skip)};
        return last_recovery->to;
    }

    // Pushes the character out of what it sinks into, deepest first, to the safe margin.
    Vector2 recover(Vector2 pos, double m, BodyId skip) const {
        for (int pass = 0; pass < RECOVERY_PASSES; ++pass) {
            double worst = 0;
            b2Vec2 normal(0, 0);
            for (const Own& piece : own) {
                const PlacedPiece a = placed(piece, pos);
                for (const Obstacle& o : obstacles) {
                    if (o.body == skip) continue;
                    const Separation sep = separation(a, o.piece);
                    if (sep.distance >= m * 0.5 || m - sep.distance <= worst) continue;
                    worst = m - sep.distance;
                    normal = sep.normal;
                }
            }
            if (worst <= 0) break;
            pos += Vector2(normal.x, normal.y) * (worst * PIXELS_PER_METER);
        }
        return pos;
    }

    struct Recovery {
        Vector2 from;
        double margin;
        BodyId skip;
        Vector2 to;
    };

    Vector2 frame;
    b2Rot rot;
    std::vector<Own>& own;
    std::vector<Obstacle>& obstacles;
    std::optional<Recovery> last_recovery;
};

bool within_angle(Vector2 n, Vector2 dir, double max_angle) {
    return std::acos(std::clamp(n.dot(dir), -1.0, 1.0)) <= max_angle + ANGLE_TOLERANCE;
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

}  // namespace

Vector2 PhysicsWorld::move_and_slide(BodyId id, Vector2 velocity, double dt, const CharacterParams& p,
                                     CharacterState& st) {
    Body* b = d->body(id);
    if (!b) return velocity;
    const Vector2 up = p.up_direction.length_squared() > 0 ? p.up_direction.normalized() : Vector2(0, -1);
    const Vector2 start = b->xf.origin;
    // A floor that moved since the character last stood on it carries the character along.
    Vector2 carry;
    const Body* floor = st.on_floor ? d->body(st.floor_body) : nullptr;
    if (floor && floor->xf != st.floor_xform) carry = floor->xf.xform(st.on_floor_local) - start;
    Vector2 motion = velocity * dt;
    Mover mover(*d, id, motion.length() + carry.length() + p.floor_snap_length + p.safe_margin + 1.0);
    Vector2 pos = start;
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
        st.collisions.push_back(to_collision(*d, r, motion));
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
    set_transform(id, Transform2D(b->xf.x, b->xf.y, pos), false);
    if (const Body* f = st.on_floor ? d->body(st.floor_body) : nullptr) {
        st.floor_xform = f->xf;
        st.on_floor_local = f->xf.affine_inverse().xform(pos);
    }
    return velocity;
}

std::optional<SlideCollision> PhysicsWorld::move_and_collide(BodyId id, Vector2 motion, double safe_margin,
                                                             bool test_only) {
    Body* b = d->body(id);
    if (!b) return std::nullopt;
    Mover mover(*d, id, motion.length() + safe_margin + 1.0);
    const MotionHit r = mover.test(b->xf.origin, motion, safe_margin, -1);
    if (!test_only) set_transform(id, Transform2D(b->xf.x, b->xf.y, b->xf.origin + r.travel), false);
    if (!r.hit) return std::nullopt;
    return to_collision(*d, r, motion);
}

}  // namespace engine

// Rules of the collision world not pinned elsewhere: rigid bodies against static and character
// bodies, character contact flags, rigid body dynamics, debug outlines, and the node side of
// areas, rays, shapes and layers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/area_2d.h"
#include "engine/physics/character_body_2d.h"
#include "engine/physics/collision_polygon_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_server.h"
#include "engine/physics/ray_cast_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/physics/static_body_2d.h"
#include "tests/harness/test_tree.h"

namespace engine {
namespace {

// Sixty steps of DT make one simulated second. Expected values below lean on this: a speed of 300
// px/s moves 5 px a step, and a steady force held for 60 steps acts for exactly one second.
constexpr double DT = 1.0 / 60.0;

Transform2D at(double x, double y) { return Transform2D(0.0, Vector2(x, y)); }

// The body gets exactly one shape, with no local offset, so its shape index is 0 and its faces lie
// at half the size around pos. With the default layer and mask two bodies made here meet each
// other; y grows downward, so smaller y is higher.
BodyId make(PhysicsWorld& w, BodyMode mode, Vector2 pos, const Shape2D& shape, uint32_t layer = 1, uint32_t mask = 1) {
    const BodyId b = w.create_body(mode, {}, at(pos.x, pos.y));
    w.add_shape(b, shape, {});
    w.set_layer(b, layer);
    w.set_mask(b, mask);
    return b;
}

// Contact is expected when either side's mask shares a bit with the other side's layer, so one
// willing body is enough. A zero mask alone does not prevent contact, as the second row shows:
// rigid mask 0, but the other's mask 1 covers rigid layer 1.
TEST(RulesWorld, RigidBodyMeetsStaticAndCharacterBodiesWhenEitherMaskCovers) {
    struct Case {
        const char* what;
        uint32_t rigid_layer, rigid_mask, other_layer, other_mask;
        bool meets;
    };
    const Case cases[] = {
        {"the rigid body's mask covers the other", 1, 2, 2, 0, true},
        {"only the other's mask covers the rigid body", 1, 0, 2, 1, true},
        {"neither", 1, 4, 2, 8, false},
        {"bit 32 on the rigid side", 1u << 31, 0, 1u << 30, 1u << 31, true},
    };
    for (BodyMode other : {BodyMode::STATIC, BodyMode::CHARACTER}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (other == BodyMode::STATIC ? " (static)" : " (character)"));
            PhysicsWorld w;
            make(w, other, {0, 0}, Shape2D::rectangle({200, 20}), c.other_layer, c.other_mask);
            // The box starts with its bottom at -50, 40 px above the other's top face at -10.
            const BodyId rb = make(w, BodyMode::RIGID, {0, -60}, Shape2D::rectangle({20, 20}), c.rigid_layer, c.rigid_mask);
            for (int i = 0; i < 90; ++i) w.step(DT);
            const double y = w.get_transform(rb).origin.y;
            // Resting means the box's half height of 10 above the top face at -10, so its centre
            // is near -20. Beyond y = 20 its top edge has passed the other's bottom face at 10, so
            // it has fallen clear through.
            if (c.meets) EXPECT_NEAR(y, -20, 1.5) << "rests on the other";
            else EXPECT_GT(y, 20.0) << "falls through";
        }
    }
}

// The flags depend on the angle between the contact normal and up_direction, not on where the
// obstacle is: within floor_max_angle is floor, facing the opposite way is ceiling, and what lies
// between is wall. The rows reuse the same geometry with another up or another limit to show that
// the flag changes while the normal does not.
TEST(RulesWorld, CharacterTellsFloorWallAndCeilingByUpDirectionAndSlopeLimit) {
    // A 60 degree slope rising to the right, its face starting at x = 20 on the line y = 20.
    const Shape2D slope = Shape2D::polygon({{20, 20}, {120, 20 - 173.205}, {120, 20}});
    // The face runs along (100, -173.205), and this is the unit vector at right angles to it,
    // pointing up and left out of the slope. Its dot product with up (0, -1) is 0.5, which is 60
    // degrees.
    const Vector2 slope_normal(-std::sqrt(3.0) / 2, -0.5);
    struct Case {
        const char* what;
        Shape2D obstacle;
        Vector2 obstacle_at, velocity, up;
        double max_angle;
        bool floor, wall, ceiling;
        Vector2 normal;  // of the last slide collision
    };
    // The limits are in radians and lie on either side of the slope's 60 degrees, so the same
    // contact is a wall under one and a floor under the other.
    const double deg45 = M_PI / 4, deg70 = 70 * M_PI / 180;
    // In the flat rows the near face is 30 px from the character's box: the ground's top is at 50
    // - 10 = 40 and the box's bottom at 10. At 5 px a step it is reached in about six steps, so
    // the ten steps below end in contact. The slope is nearer still.
    const Case cases[] = {
        {"ground below", Shape2D::rectangle({200, 20}), {0, 50}, {0, 300}, {0, -1}, deg45, true, false, false, {0, -1}},
        {"a wall ahead", Shape2D::rectangle({20, 200}), {50, 0}, {300, 0}, {0, -1}, deg45, false, true, false, {-1, 0}},
        {"a roof above", Shape2D::rectangle({200, 20}), {0, -50}, {0, -300}, {0, -1}, deg45, false, false, true, {0, 1}},
        {"ground below, up pointing down", Shape2D::rectangle({200, 20}), {0, 50}, {0, 300}, {0, 1}, deg45, false, false, true, {0, -1}},
        {"a roof above, up pointing down", Shape2D::rectangle({200, 20}), {0, -50}, {0, -300}, {0, 1}, deg45, true, false, false, {0, 1}},
        {"a slope steeper than the limit", slope, {0, 0}, {300, 0}, {0, -1}, deg45, false, true, false, slope_normal},
        {"the same slope under a higher limit", slope, {0, 0}, {300, 0}, {0, -1}, deg70, true, false, false, slope_normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsWorld w;
        const BodyId obstacle = make(w, BodyMode::STATIC, c.obstacle_at, c.obstacle);
        const BodyId ch = make(w, BodyMode::CHARACTER, {0, 0}, Shape2D::rectangle({20, 20}));
        CharacterParams p;
        p.up_direction = c.up;
        p.floor_max_angle = c.max_angle;
        CharacterState st;
        // The returned velocity is dropped and the full one passed again, so the character keeps
        // pressing into the obstacle and the last call still reports a collision. The state is
        // shared by all ten calls.
        for (int i = 0; i < 10; ++i) w.move_and_slide(ch, c.velocity, DT, p, st);
        EXPECT_EQ(st.on_floor, c.floor);
        EXPECT_EQ(st.on_wall, c.wall);
        EXPECT_EQ(st.on_ceiling, c.ceiling);
        // This must stop the test when it fails, since back() on an empty vector is undefined.
        ASSERT_FALSE(st.collisions.empty());
        const SlideCollision& last = st.collisions.back();
        EXPECT_EQ(last.collider_body, obstacle);
        EXPECT_EQ(last.collider_shape, 0);
        EXPECT_NEAR(last.normal.x, c.normal.x, 1e-4);
        EXPECT_NEAR(last.normal.y, c.normal.y, 1e-4);
        if (c.floor) {
            // For unit vectors a dot product of 1 means the same direction, so one number compares
            // both components. The floor and wall normals are compared only when their flag is
            // expected.
            EXPECT_NEAR(st.floor_normal.dot(c.normal), 1, 1e-4);
        }
        if (c.wall) {
            EXPECT_NEAR(st.wall_normal.dot(c.normal), 1, 1e-4);
        }
    }
}

// Walks, turns and jumps over flat ground, a ramp and a box: after every step the character's
// box, a hair smaller than itself, overlaps nothing static.
TEST(RulesWorld, CharacterNeverEndsAStepInsideStaticGround) {
    PhysicsWorld w;
    make(w, BodyMode::STATIC, {0, 50}, Shape2D::rectangle({2000, 100}));
    // The ramp climbs 86.6 over 150 px, which is 30 degrees, then runs flat for 50 px and ends in
    // a vertical drop at x = 300. The walk therefore meets a climb, an edge and, from the other
    // side, a wall.
    make(w, BodyMode::STATIC, {0, 0}, Shape2D::polygon({{100, 0}, {250, -86.6}, {300, -86.6}, {300, 0}}));
    make(w, BodyMode::STATIC, {-200, -15}, Shape2D::rectangle({30, 30}));
    // The character sits on layer 2 and the ground on layer 1. The mask of 1 in the overlap query
    // below therefore finds the ground but not the character itself, whose box would otherwise
    // overlap the probe on every step.
    const BodyId ch = make(w, BodyMode::CHARACTER, {0, -30}, Shape2D::rectangle({20, 40}), 2, 1);
    CharacterParams p;
    p.floor_snap_length = 8;
    CharacterState st;
    Vector2 v;
    // The probe is 0.05 px smaller on each side, so resting against a surface does not count as
    // being inside it.
    const Shape2D probe = Shape2D::rectangle({19.9, 39.9});
    QueryFilter statics;
    statics.mask = 1;
    for (int i = 0; i < 10000; ++i) {
        // The direction flips every 150 steps, or 2.5 s. Horizontal speed is set anew each step,
        // so after being stopped by a wall the character goes on pushing against it.
        v.x = (i / 150) % 2 ? -220 : 220;
        // 97 and 150 share no factor, so the jump attempts drift against the turns and start from
        // varying places. A jump at 420 px/s under 980 px/s² rises about 420² / (2 * 980) = 90 px,
        // well over the 30 px box.
        if (st.on_floor && i % 97 == 0) v.y = -420;
        // Gravity is added by hand because the character moves only by the velocity it is given.
        // Feeding the returned velocity back in carries what the slide left of it into the next
        // step.
        v.y += 980 * DT;
        v = w.move_and_slide(ch, v, DT, p, st);
        w.step(DT);
        ASSERT_TRUE(w.intersect_shape(probe, w.get_transform(ch), statics).empty())
            << "inside the ground after step " << i << " at " << w.get_transform(ch).origin.x << ", "
            << w.get_transform(ch).origin.y;
    }
}

TEST(RulesWorld, CharacterWalkingIntoARigidBoxDoesNotPushIt) {
    PhysicsWorld w;
    make(w, BodyMode::STATIC, {0, 50}, Shape2D::rectangle({2000, 100}));
    const BodyId crate = make(w, BodyMode::RIGID, {100, -10}, Shape2D::rectangle({20, 20}));
    // The ground's top is at 0 and the half height is 20, so the character starts 0.08 px clear of
    // it. The same gap appears in the resting positions expected here and in the cup test.
    const BodyId ch = make(w, BodyMode::CHARACTER, {0, -20.08}, Shape2D::rectangle({20, 40}));
    // The crate settles first, so that any small shift from landing is part of the rest position
    // and is not taken for a push.
    for (int i = 0; i < 60; ++i) w.step(DT);
    const double rest = w.get_transform(crate).origin.x;
    CharacterState st;
    // At 2 px a step the 80 px gap closes in about 40 steps; the remaining 140 or so keep the
    // character walking against the crate.
    for (int i = 0; i < 180; ++i) {
        w.move_and_slide(ch, {120, 0}, DT, {}, st);
        w.step(DT);
    }
    EXPECT_TRUE(st.on_wall) << "stopped by the crate";
    // The crate's left face is at 100 - 10, the character's half width is another 10, and the 0.08
    // px gap remains, which gives 79.92.
    EXPECT_NEAR(w.get_transform(ch).origin.x, 100 - 10 - 10 - 0.08, 0.5);
    EXPECT_NEAR(w.get_transform(crate).origin.x, rest, 0.5) << "the crate stays put";
}

TEST(RulesWorld, RigidBodyTakesImpulsesAtAPointTorquesAndForcesAndThaws) {
    PhysicsWorld w;
    // Without gravity each velocity read below comes only from the impulses, torques and forces
    // applied.
    w.set_gravity({0, 0});
    // A 10 px square of 1 kg: its moment of inertia is (10² + 10²) / 12 kg px².
    const double inertia = 200.0 / 12;
    const BodyId b = make(w, BodyMode::RIGID, {0, 0}, Shape2D::rectangle({10, 10}));
    w.step(DT);
    // The second vector is the offset from the centre. The torque is x * Jy - y * Jx = 0 - (-5 *
    // 10) = 50, and 50 / 16.667 gives 3 rad/s; the linear part is 10 / 1 kg = 10 px/s. Both are
    // read before any further step, so an impulse acts at once.
    w.apply_impulse(b, {10, 0}, {0, -5});
    EXPECT_NEAR(w.get_linear_velocity(b).x, 10, 1e-3);
    EXPECT_NEAR(w.get_angular_velocity(b), 5 * 10 / inertia, 1e-3) << "an impulse above the centre spins it";
    w.set_linear_velocity(b, {});
    w.set_angular_velocity(b, 0);
    w.apply_torque_impulse(b, 2 * inertia);
    EXPECT_NEAR(w.get_angular_velocity(b), 2, 1e-3);
    w.set_angular_velocity(b, 0);
    for (int i = 0; i < 60; ++i) {
        // A force has to be applied again before each step. 50 on 1 kg over 60 steps adds up to 50
        // px/s; if each call stayed in effect, the forces would pile up to about 1525 px/s.
        w.apply_force(b, {0, 50});
        w.step(DT);
    }
    EXPECT_NEAR(w.get_linear_velocity(b).y, 50, 0.5) << "a force held for a second";
    // Frozen it holds; thawed it moves again.
    w.set_frozen(b, true);
    const Vector2 held = w.get_transform(b).origin;
    for (int i = 0; i < 10; ++i) w.step(DT);
    // The body was moving at about 50 px/s when frozen, so an exact match shows that freezing
    // stops motion completely instead of only shutting out new forces.
    EXPECT_EQ(w.get_transform(b).origin, held);
    w.set_frozen(b, false);
    w.set_gravity({0, 980});
    for (int i = 0; i < 10; ++i) w.step(DT);
    // Ten steps under 980 px/s² fall at least 0.5 * 980 * (1/6)² = 13.6 px, so 5 px is passed even
    // if nothing of the earlier speed survives the freeze.
    EXPECT_GT(w.get_transform(b).origin.y, held.y + 5);
}

TEST(RulesWorld, RigidBodyAtRestSleepsUnlessItMayNotAndAnImpulseWakesIt) {
    for (bool can_sleep : {true, false}) {
        SCOPED_TRACE(can_sleep ? "may sleep" : "may not sleep");
        PhysicsWorld w;
        make(w, BodyMode::STATIC, {0, 50}, Shape2D::rectangle({2000, 100}));
        // The box is placed exactly at rest, its bottom on the ground's top at 0, so the three
        // seconds below are spent lying still and not falling.
        const BodyId b = make(w, BodyMode::RIGID, {0, -10}, Shape2D::rectangle({20, 20}));
        RigidParams p;
        p.can_sleep = can_sleep;
        w.set_rigid_params(b, p);
        for (int i = 0; i < 180; ++i) w.step(DT);
        EXPECT_EQ(w.is_sleeping(b), can_sleep);
        w.apply_impulse(b, {0, -200});
        // This is checked before the next step: the impulse itself wakes the body. In the pass
        // where sleeping is off the body was awake already.
        EXPECT_FALSE(w.is_sleeping(b));
        w.step(DT);
        // On a 1 kg box the impulse gives 200 px/s, a rise of about 3 px in one step from the rest
        // height of -10, so 1 px is a clear sign of movement.
        EXPECT_LT(w.get_transform(b).origin.y, -11.0) << "woken, it jumps";
    }
}

// 6000 px/s is 100 px a step; the wall is 4 px thick, so no step ends inside it.
TEST(RulesWorld, FastContinuousRigidBodyDoesNotPassAThinWall) {
    for (BodyMode wall_mode : {BodyMode::STATIC, BodyMode::RIGID}) {
        SCOPED_TRACE(wall_mode == BodyMode::STATIC ? "static wall" : "rigid wall");
        PhysicsWorld w;
        w.set_gravity({0, 0});
        const BodyId wall = make(w, wall_mode, {500, 0}, Shape2D::rectangle({4, 200}));
        if (wall_mode == BodyMode::RIGID) w.set_rigid_params(wall, RigidParams{50.0, 0.0});
        const BodyId shot = make(w, BodyMode::RIGID, {0, 0}, Shape2D::circle(2));
        RigidParams p{0.1, 0.0};
        p.continuous = true;
        w.set_rigid_params(shot, p);
        w.set_linear_velocity(shot, {6000, 0});
        // Unhindered, 20 steps would carry the shot to x = 2000, far beyond the wall at 500.
        for (int i = 0; i < 20; ++i) w.step(DT);
        // The wall's current position is used because the rigid wall may itself be knocked along
        // by the hit.
        EXPECT_LT(w.get_transform(shot).origin.x, w.get_transform(wall).origin.x);
    }
}

TEST(RulesWorld, DebugShapesOutlineEachEnabledShapeWhereItIs) {
    PhysicsWorld w;
    const BodyId b = w.create_body(BodyMode::STATIC, {}, at(100, 50));
    w.add_shape(b, Shape2D::rectangle({20, 10}), {});
    w.add_shape(b, Shape2D::segment({0, 0}, {30, 0}), at(0, 20));
    // The last argument adds the shape disabled. It comes after the two enabled ones, so their
    // places in the result are 0 and 1.
    w.add_shape(b, Shape2D::circle(5), {}, true);
    const std::vector<DebugShape> shapes = w.debug_shapes();
    // The size check must stop the test on failure, because both elements are indexed below.
    ASSERT_EQ(shapes.size(), 2u) << "the disabled circle is not drawn";
    EXPECT_TRUE(shapes[0].closed);
    ASSERT_EQ(shapes[0].points.size(), 4u);
    for (const Vector2& p : shapes[0].points) {
        // Taking the absolute distance from the body's centre accepts the four corners in whatever
        // order they are listed.
        EXPECT_NEAR(std::abs(p.x - 100), 10, 1e-9);
        EXPECT_NEAR(std::abs(p.y - 50), 5, 1e-9);
    }
    EXPECT_FALSE(shapes[1].closed);
    // The points are in world space: the shape's offset of (0, 20) and the body's (100, 50) add
    // up, so (30, 0) becomes (130, 70). A segment is an open line, hence not closed.
    EXPECT_EQ(shapes[1].points, (std::vector<Vector2>{{100, 70}, {130, 70}}));
    w.set_transform(b, at(0, 0));
    EXPECT_NEAR(w.debug_shapes()[1].points[1].x, 30, 1e-9) << "follows the body";
}

// Nodes in a headless tree, stepped frame by frame.
class RulesTree : public testing::TestTree {
protected:
    // The shape is returned without a parent. object() hands it over to a body through add_child,
    // so it should be passed on and not kept or deleted by the caller.
    static CollisionShape2D* box(Vector2 size, Vector2 offset = {}) {
        auto* s = new CollisionShape2D();
        s->size = size;
        s->position = offset;
        return s;
    }
    /// A named body or area at `pos` with the given shapes, added to the scene.
    template <class T>
    T* object(const std::string& name, Vector2 pos, std::vector<CollisionShape2D*> shapes) {
        // Name, position and shapes are all set before add(), so the object enters the scene
        // complete and no step sees it half built or at the origin.
        auto* o = new T();
        o->set_name(name);
        o->position = pos;
        for (CollisionShape2D* s : shapes) o->add_child(s);
        return add(o);
    }
    /// Logs each emission of `signals` as "signal:other", shape signals with ":other_shape:local_shape";
    /// `prefix` names the emitter when several are logged.
    void record(Node* emitter, std::vector<std::string> signals, const std::string& prefix = "") {
        for (const std::string& sig : signals) {
            // The signal name and prefix are captured by value because the callable outlives this
            // loop and the call to record().
            emitter->connect(sig, Callable(emitter, [this, sig, prefix](const Array& args) -> Variant {
                // Shape signals are told apart by their four arguments, with the other node's id
                // second, then its shape index, then the local one. The plain signals carry the id
                // first.
                const bool shape_form = args.size() == 4;
                // Looking the id up, instead of keeping a pointer, lets a node that is already
                // gone show up in the log as "<freed>" and not be dereferenced.
                auto* other = dynamic_cast<Node*>(ObjectDB::get(args[shape_form ? 1 : 0].as_object_id()));
                std::string line = prefix + sig + ":" + (other ? other->get_name() : "<freed>");
                if (shape_form) line += ":" + std::to_string(args[2].as_int()) + ":" + std::to_string(args[3].as_int());
                log.push_back(line);
                return Variant();
            }));
        }
    }
    // The log is emptied as it is read, so each expectation covers only what was emitted since the
    // previous call.
    std::vector<std::string> take_log() { return std::exchange(log, {}); }
    static std::vector<std::string> names(const Array& nodes) {
        std::vector<std::string> out;
        for (size_t i = 0; i < nodes.size(); ++i) out.push_back(nodes[i].as<Node>()->get_name());
        return out;
    }
    PhysicsWorld& world() { return PhysicsServer::of(&tree()).world(); }
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

TEST_F(RulesTree, AreaSeesAreasWithShapeIndicesWhileMonitoringAndMonitorable) {
    auto* watcher = object<Area2D>("watcher", {0, 0}, {box({40, 40})});
    watcher->set_collision_layer(4);
    // Masks can be set by bit number, counted from 1, while set_collision_layer above takes the
    // raw bits, so its 4 is layer number 3.
    watcher->set_collision_mask_value(1, false);
    watcher->set_collision_mask_value(2, true);
    // Its first shape is far off; the second one overlaps the watcher.
    auto* other = object<Area2D>("other", {0, 0}, {box({10, 10}, {300, 0}), box({10, 10})});
    other->set_collision_layer_value(2, true);
    other->set_collision_layer_value(1, false);
    record(watcher, {"area_entered", "area_exited", "area_shape_entered", "area_shape_exited", "body_entered"});
    // The order matters: on entry the area is announced before its shapes, on exit the shapes
    // leave before the area. In "other:1:0" the 1 is the other's overlapping shape and the 0 the
    // watcher's only one.
    const Lines entry = {"area_entered:other", "area_shape_entered:other:1:0"};
    const Lines exit = {"area_shape_exited:other:1:0", "area_exited:other"};
    step(2);
    EXPECT_EQ(take_log(), entry);
    EXPECT_TRUE(watcher->overlaps_area(other));
    EXPECT_FALSE(watcher->has_overlapping_bodies()) << "an area is no body";
    struct Switch {
        const char* what;
        std::function<void(bool)> set;
    };
    const Switch switches[] = {
        {"other stops being monitorable", [&](bool on) { other->set_monitorable(on); }},
        {"watcher stops monitoring", [&](bool on) { watcher->set_monitoring(on); }},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.what);
        // Queries answer from the current settings straight away, while the signals wait for the
        // steps that follow. Both switches must therefore end in the same exit lines and, when
        // turned back on, the same entry lines.
        s.set(false);
        EXPECT_TRUE(watcher->get_overlapping_areas().empty()) << "at once";
        step(2);
        EXPECT_EQ(take_log(), exit);
        s.set(true);
        EXPECT_EQ(names(watcher->get_overlapping_areas()), Lines{"other"}) << "at once";
        step(2);
        EXPECT_EQ(take_log(), entry) << "on again, the overlap enters again";
    }
    // Seen the other way round, the watcher is on no layer the other's mask covers.
    EXPECT_TRUE(other->get_overlapping_areas().empty());
}

TEST_F(RulesTree, OverlapsAnswerAtOnceInTreeOrderAndSignalsGoAreaByAreaInTreeOrder) {
    auto* late = object<Area2D>("late", {0, 0}, {box({100, 100})});
    auto* early = object<Area2D>("early", {0, 0}, {box({100, 100})});
    // This makes tree order the reverse of creation order, as the move of b2 does below, so a
    // result sorted by creation would fail.
    scene()->move_child(early, 0);
    record(late, {"body_entered"}, "late.");
    record(early, {"body_entered"}, "early.");
    auto* b1 = object<StaticBody2D>("b1", {10, 0}, {box({10, 10})});
    auto* b2 = object<StaticBody2D>("b2", {-10, 0}, {box({10, 10})});
    scene()->move_child(b2, b1->get_index());
    EXPECT_EQ(names(early->get_overlapping_bodies()), (Lines{"b2", "b1"})) << "before any step, in tree order";
    EXPECT_TRUE(early->overlaps_body(b1));
    b1->position = {500, 0};
    EXPECT_EQ(names(early->get_overlapping_bodies()), Lines{"b2"}) << "where the nodes are now";
    EXPECT_FALSE(early->overlaps_body(b1));
    step(2);
    // b1 had already been moved away when the first step ran, so it never enters, although the
    // queries had found it earlier.
    EXPECT_EQ(take_log(), (Lines{"early.body_entered:b2", "late.body_entered:b2"}));
}

// Records its physics handler's calls into the same log as the area's signals.
class Ticker : public Node {
public:
    // Only a reference is kept, so the log must outlive this node.
    explicit Ticker(std::vector<std::string>& log) : log(log) {}
    void _physics_process(double) override { log.push_back("tick"); }

private:
    std::vector<std::string>& log;
};

TEST_F(RulesTree, AreaSignalsComeAtTheStartOfTheNextStepBeforeThePhysicsHandlers) {
    add(new Ticker(log));
    auto* area = object<Area2D>("area", {0, 0}, {box({40, 40})});
    record(area, {"body_entered"});
    object<StaticBody2D>("body", {0, 0}, {box({10, 10})});
    step(2);
    // The first step starts with no known overlap, so only the handler runs. The overlap found
    // during that step is announced at the start of the second, ahead of its tick.
    EXPECT_EQ(take_log(), (Lines{"tick", "body_entered:body", "tick"}));
}

TEST_F(RulesTree, TreeChangesInsideAnAreaHandlerAreSafe) {
    auto* area = object<Area2D>("area", {0, 0}, {box({40, 40})});
    record(area, {"body_entered", "body_exited"});
    auto* a = object<StaticBody2D>("a", {-5, 0}, {box({10, 10})});
    auto* b = object<StaticBody2D>("b", {5, 0}, {box({10, 10})});
    // On a's entry: b, whose entry is still to come, is freed at once; c is added; a goes at the
    // end of the frame.
    const ObjectID a_id = a->get_instance_id();  // a is gone when later entries arrive
    area->connect("body_entered", Callable(area, [&](const Array& args) -> Variant {
        // The handler acts on a's entry alone. It compares ids, since the pointer a would be
        // dangling when c's entry arrives.
        if (args[0].as_object_id() != a_id) return Variant();
        // b is taken out of the tree before being deleted, while the area still has b's entry to
        // deliver.
        scene()->remove_child(b);
        delete b;
        object<StaticBody2D>("c", {0, 5}, {box({10, 10})});
        a->queue_free();
        return Variant();
    }));
    step(2);
    EXPECT_EQ(take_log(), Lines{"body_entered:a"}) << "freed b is never named";
    step(2);
    EXPECT_EQ(take_log(), Lines{"body_entered:c"}) << "a's exit names nothing freed";
    EXPECT_EQ(names(area->get_overlapping_bodies()), Lines{"c"});
}

TEST_F(RulesTree, ShapesChangedAtRunTimeMeetAsTheyAreNow) {
    auto* area = object<Area2D>("area", {0, 0}, {box({40, 40})});
    auto* area_shape = static_cast<CollisionShape2D*>(area->get_child(0));
    record(area, {"body_entered", "body_exited"});
    object<StaticBody2D>("target", {60, 0}, {box({10, 10})});
    // A wedge pointing right from its origin, on a body at (300, 0), with probes either side.
    auto* wedge_shape = new CollisionShape2D();
    wedge_shape->shape = "convex";
    // The triangle's tip is 50 px along +x, so on the body at 300 it spans 300 to 350 and covers
    // the right probe at 340. Mirrored it spans 250 to 300 and covers the left one at 260 instead.
    wedge_shape->set_points(Array{Variant(Vector2(0, -5)), Variant(Vector2(50, 0)), Variant(Vector2(0, 5))});
    object<StaticBody2D>("wedge", {300, 0}, {wedge_shape});
    auto* right = object<Area2D>("right", {340, 0}, {box({4, 4})});
    auto* left = object<Area2D>("left", {260, 0}, {box({4, 4})});
    struct Change {
        const char* what;
        std::function<void()> make;
        Lines signals;
        bool right_meets, left_meets;
    };
    // The changes build on each other, so their order matters. Grown to 140 px wide, the area
    // reaches x = 70 and covers the target, whose near face is at 55; at 40 px it ends at 20 and
    // misses it.
    const Change changes[] = {
        {"as made", [] {}, {}, true, false},
        {"the area grows over the still target", [&] { area_shape->size = {140, 40}; }, {"body_entered:target"}, true, false},
        {"the area's shape is disabled", [&] { area_shape->set_disabled(true); }, {"body_exited:target"}, true, false},
        {"and enabled again", [&] { area_shape->set_disabled(false); }, {"body_entered:target"}, true, false},
        {"the area shrinks", [&] { area_shape->size = {40, 40}; }, {"body_exited:target"}, true, false},
        {"the wedge is mirrored", [&] { wedge_shape->scale = {-1, 1}; }, {}, false, true},
        {"and scaled up, still mirrored", [&] { wedge_shape->scale = {-2, 1}; }, {}, false, true},
        {"and turned back", [&] { wedge_shape->scale = {1, 1}; }, {}, true, false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.make();
        step(2);
        EXPECT_EQ(take_log(), c.signals);
        EXPECT_EQ(!right->get_overlapping_bodies().empty(), c.right_meets);
        EXPECT_EQ(!left->get_overlapping_bodies().empty(), c.left_meets);
    }
    // Twice as long when mirrored and scaled: the tip reaches x = 200.
    wedge_shape->scale = {-2, 1};
    step();
    QueryFilter all;
    EXPECT_FALSE(world().intersect_point({201, 0}, all).empty());
    EXPECT_TRUE(world().intersect_point({199, 0}, all).empty());
}

TEST_F(RulesTree, ShapeRemovedFromAnOverlappingBodyExitsAloneAndTheRestKeepTheirIndices) {
    auto* area = object<Area2D>("area", {0, 0}, {box({100, 40})});
    record(area, {"body_entered", "body_exited", "body_shape_entered", "body_shape_exited"});
    auto* body = object<StaticBody2D>("body", {0, 0}, {box({10, 10}, {-20, 0}), box({10, 10}, {20, 0})});
    step(2);
    EXPECT_EQ(take_log(), (Lines{"body_entered:body", "body_shape_entered:body:0:0", "body_shape_entered:body:1:0"}));
    Node* first = body->get_child(0);
    // Both shapes overlap the area, so losing one must end only that shape's overlap. The other
    // moves from index 1 to 0 without any signals of its own, and the body does not exit.
    body->remove_child(first);
    delete first;
    step(2);
    EXPECT_EQ(take_log(), Lines{"body_shape_exited:body:0:0"});
    body->position = {300, 0};
    step(2);
    EXPECT_EQ(take_log(), (Lines{"body_shape_exited:body:0:0", "body_exited:body"})) << "the second shape is now 0";
}

TEST_F(RulesTree, ConcaveStaticBodyHoldsWhatFallsIntoItsHollow) {
    // A cup 100 px wide: walls 10 px thick and 100 high, its inner floor at y = -10.
    auto* cup = new CollisionPolygon2D();
    // The outline runs along the bottom, up the right wall, down its inside to the floor at y =
    // -10 and back over the left wall. It is concave: filled in to a convex shape, it would have
    // no hollow to fall into.
    cup->set_points(Array{Variant(Vector2(0, 0)), Variant(Vector2(100, 0)), Variant(Vector2(100, -100)),
                          Variant(Vector2(90, -100)), Variant(Vector2(90, -10)), Variant(Vector2(10, -10)),
                          Variant(Vector2(10, -100)), Variant(Vector2(0, -100))});
    object<StaticBody2D>("cup", {0, 0}, {cup});
    // The walker covers x = 40 to 60 and the crate 17 to 33, so both fall between the inner walls
    // at 10 and 90 without touching each other.
    auto* ch = object<CharacterBody2D>("walker", {50, -150}, {box({20, 20})});
    auto* rb = object<RigidBody2D>("crate", {25, -150}, {box({16, 16})});
    for (int i = 0; i < 120; ++i) {
        // The walker needs its gravity added by hand, while the crate falls through the world's
        // own step.
        ch->velocity.y += 980 * DT;
        ch->move_and_slide();
        step();
    }
    EXPECT_TRUE(ch->is_on_floor());
    // The inner floor at -10, the half height of 10 and the 0.08 px gap give -20.08. Standing on a
    // closed top at the rim would give -110.08.
    EXPECT_NEAR(ch->position.y, -20.08, 0.01) << "on the inner floor, not on the rim";
    EXPECT_NEAR(rb->position.y, -18, 1.5);
    EXPECT_GT(rb->position.x, 10.0);
    // At x = 75 the ray passes to the right of where both bodies fell, so it must go through the
    // open top and meet the inner floor.
    const auto hit = world().intersect_ray({75, -200}, {75, 50}, 1);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, -10, 1e-6);
}

TEST_F(RulesTree, RaysAndQueriesHonourExceptionsMasksAndWhatCounts) {
    auto* self = object<CharacterBody2D>("self", {0, 0}, {box({20, 20})});
    auto* ray = new RayCast2D();
    ray->target_position = {300, 0};
    self->add_child(ray);
    object<Area2D>("area", {50, 0}, {box({10, 10})});
    auto* near = object<StaticBody2D>("near", {100, 0}, {box({10, 10})});
    // far's first shape is off the ray: the hit is its second.
    auto* far = object<StaticBody2D>("far", {200, 0}, {box({10, 10}, {0, 100}), box({10, 10})});
    // Mask 5 in the cases is 4 + 1 and covers both far and the bodies left on layer 1; mask 4
    // leaves only far.
    far->set_collision_layer(4);
    struct Case {
        const char* what;
        int64_t mask;
        bool exclude_parent, except_near, bodies, areas;
        const char* hit;
        double x;
        int shape;
    };
    // The expected x is the target's left face, half its 10 px width before the centre, such as
    // 100 - 5 = 95. The ray starts inside self, so when the parent counts the hit is at the start,
    // x = 0.
    const Case cases[] = {
        {"plain", 5, true, false, true, false, "near", 95, 0},
        {"the parent counts", 5, false, false, true, false, "self", 0, 0},
        {"near excepted", 5, true, true, true, false, "far", 195, 1},
        {"far's layer only", 4, true, false, true, false, "far", 195, 1},
        {"areas too", 5, true, false, true, true, "area", 45, 0},
        {"areas only, near excepted", 5, true, true, false, true, "area", 45, 0},
        {"nothing counts", 5, true, false, false, false, nullptr, 0, 0},
        {"a mask of no one's layer", 2, true, false, true, true, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One ray serves all cases and keeps its settings, so each case writes every one of them
        // and clears the exceptions left by the previous case.
        ray->collision_mask = c.mask;
        ray->exclude_parent = c.exclude_parent;
        ray->collide_with_bodies = c.bodies;
        ray->collide_with_areas = c.areas;
        ray->clear_exceptions();
        if (c.except_near) ray->add_exception(near);
        // The cast runs at once, without a step, so the results below belong to the settings just
        // made.
        ray->force_raycast_update();
        ASSERT_EQ(ray->is_colliding(), c.hit != nullptr);
        if (!c.hit) continue;
        EXPECT_EQ(ray->get_collider()->get_name(), c.hit);
        EXPECT_NEAR(ray->get_collision_point().x, c.x, 1e-6);
        EXPECT_EQ(ray->get_collider_shape(), c.shape);
        // The normal is checked only for hits on a face from outside; the hit at x = 0 starts
        // inside the shape.
        if (c.x > 0) {
            EXPECT_EQ(ray->get_collision_normal(), Vector2(-1, 0));
        }
    }
    // The direct queries take the same exclusions and switches.
    QueryFilter f;
    f.exclude = {near->get_instance_id()};
    const auto hit = world().intersect_ray({0, 0}, {300, 0}, f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, self->get_instance_id()) << "a ray starting inside its shape";
    f.exclude.push_back(self->get_instance_id());
    EXPECT_EQ(world().intersect_ray({0, 0}, {300, 0}, f)->collider, far->get_instance_id());
    EXPECT_TRUE(world().intersect_point({100, 0}, f).empty());
    EXPECT_TRUE(world().intersect_point({50, 0}, f).empty()) << "areas do not count by default";
    f.areas = true;
    EXPECT_EQ(world().intersect_point({50, 0}, f).size(), 1u);
    // The box spans x = 0 to 180 and touches self, the area and near, but not far at 195. Self and
    // near are excluded, which leaves one result.
    EXPECT_EQ(world().intersect_shape(Shape2D::rectangle({180, 4}), at(90, 0), f).size(), 1u) << "only the area";
    // A hit whose collider is freed names nothing, before and after the next cast.
    ray->clear_exceptions();
    ray->collision_mask = 5;
    ray->collide_with_areas = false;
    ray->exclude_parent = true;
    ray->force_raycast_update();
    ASSERT_EQ(ray->get_collider(), near);
    scene()->remove_child(near);
    delete near;
    // The ray has not been cast again since near was deleted, so the old hit must stop counting by
    // itself. The step below then casts anew and, with near gone, reaches far.
    EXPECT_FALSE(ray->is_colliding());
    EXPECT_EQ(ray->get_collider(), nullptr);
    step();
    EXPECT_EQ(ray->get_collider(), far);
}

TEST_F(RulesTree, EachOfTheThirtyTwoLayerBitsMeetsItsMaskBitAlone) {
    auto* area = object<Area2D>("area", {0, 0}, {box({40, 40})});
    auto* body = object<StaticBody2D>("body", {0, 0}, {box({10, 10})});
    auto* ray = new RayCast2D();
    ray->position = {0, -100};
    ray->target_position = {0, 200};
    add(ray);
    for (int n = 1; n <= 32; ++n) {
        SCOPED_TRACE("bit " + std::to_string(n));
        // Bit 1 is already set by default, so only later rounds move the bit. Clearing the
        // previous one leaves exactly one bit on each side.
        if (n > 1) {
            body->set_collision_layer_value(n, true);
            body->set_collision_layer_value(n - 1, false);
            area->set_collision_mask_value(n, true);
            area->set_collision_mask_value(n - 1, false);
            ray->set_collision_mask_value(n, true);
            ray->set_collision_mask_value(n - 1, false);
        }
        // The shift is done in 64 bits, so bit 32 gives 2147483648 as a positive number.
        EXPECT_EQ(body->get_collision_layer(), int64_t(1) << (n - 1));
        EXPECT_EQ(area->get_collision_mask(), int64_t(1) << (n - 1));
        EXPECT_TRUE(body->get_collision_layer_value(n));
        EXPECT_TRUE(area->overlaps_body(body));
        ray->force_raycast_update();
        EXPECT_EQ(ray->get_collider(), body);
        // the neighbouring bit is another layer
        const int other = n % 32 + 1;
        // The mask moves to the neighbour, with 32 wrapping round to 1, and back again afterwards,
        // because the next round expects only bit n to be set.
        area->set_collision_mask_value(other, true);
        area->set_collision_mask_value(n, false);
        EXPECT_FALSE(area->overlaps_body(body));
        area->set_collision_mask_value(n, true);
        area->set_collision_mask_value(other, false);
    }
    step(2);
    EXPECT_EQ(names(area->get_overlapping_bodies()), Lines{"body"});
}

}  // namespace
}  // namespace engine

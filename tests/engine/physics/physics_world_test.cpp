/*
 * Tests the physics world directly through body, shape and joint ids, without nodes. The cases
 * cover masks, area events, rays and other queries, character moves, rigid bodies and joints. The
 * fixture gives each of its tests a fresh world with ground whose top is at y = 0; y grows
 * downwards, so bodies above the ground have negative y. A typical test places bodies, steps the
 * world by DT, then reads transforms or takes the queued area events. Taking events empties the
 * queue, so tests take them between phases to keep one phase out of the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math.h"
#include "engine/physics/collision_pieces.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

constexpr double DT = 1.0 / 60.0;

// An unturned placement. Shapes are centred on it unless they are added with an offset of their
// own.
Transform2D at(double x, double y) { return Transform2D(0.0, Vector2(x, y)); }

QueryFilter mask_only(uint32_t mask) {
    QueryFilter f;
    f.mask = mask;
    return f;
}

// A world with ground: a static rectangle whose top edge is at y = 0.
class WorldTest : public ::testing::Test {
protected:
    PhysicsWorld w;
    // -1 stands for no body, as it does where a ray's miss is compared with an expected id.
    BodyId ground = -1;

    void SetUp() override {
        ground = w.create_body(BodyMode::STATIC, {}, at(0, 50));
        w.add_shape(ground, Shape2D::rectangle({4000, 100}), {});
    }
    BodyId box(BodyMode mode, Vector2 pos, Vector2 size, uint32_t layer = 1, uint32_t mask = 1) {
        const BodyId b = w.create_body(mode, {}, at(pos.x, pos.y));
        w.add_shape(b, Shape2D::rectangle(size), {});
        w.set_layer(b, layer);
        w.set_mask(b, mask);
        return b;
    }
    // Counts events by direction and by kind, whole body or single shape pair. It looks at neither
    // the area nor the other body, so where several areas are present their events are counted
    // together.
    int count(const std::vector<AreaEvent>& ev, bool entered, bool whole) {
        int n = 0;
        for (const AreaEvent& e : ev) n += e.entered == entered && e.whole_body == whole;
        return n;
    }
};

// A rectangle becomes the very piece the same four corners give as a polygon, however it is
// turned, scaled, mirrored or skewed, down to slivers and to sizes that weld.
TEST(Pieces, ARectangleIsThePolygonOfItsCorners) {
    // The mirrored rows turn the order of the corners round, and the thin and tiny rows reach the
    // sizes where nearby corners may merge. The two ways of building must agree in these as well
    // as in the plain ones.
    const struct {
        Vector2 size;
        Transform2D local;
    } cases[] = {
        {{20, 60}, Transform2D()},
        {{24, 50}, Transform2D::from_parts({3, -7}, 0.7, {1, 1})},
        {{10, 4}, Transform2D::from_parts({}, PI, {-1, 1})},
        {{10, 4}, Transform2D::from_parts({}, -2.1, {2, -0.5}, 0.4)},
        {{30, 0.01}, Transform2D::from_parts({}, 0.3, {1, 1})},
        {{0.2, 0.2}, Transform2D()},
        {{8, 8}, Transform2D::from_parts({}, PI / 4, {1, 1})},
    };
    for (const auto& c : cases) {
        const Vector2 h = c.size * 0.5;
        const std::vector<Piece> rect = build_pieces(Shape2D::rectangle(c.size), c.local);
        // The corners start at the top left and go round in one direction. The points are compared
        // index by index, so the rectangle's piece must start at the same corner, too.
        const std::vector<Piece> poly =
            build_pieces(Shape2D::polygon({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}), c.local);
        ASSERT_EQ(rect.size(), poly.size()) << c.size.x << "x" << c.size.y;
        for (size_t i = 0; i < rect.size(); ++i) {
            ASSERT_EQ(rect[i].count, poly[i].count);
            // Compared exactly, not within a tolerance: both ways must come to the same
            // floating-point values.
            for (int k = 0; k < rect[i].count; ++k) EXPECT_EQ(rect[i].points[k], poly[i].points[k]);
            EXPECT_EQ(rect[i].box, poly[i].box);
        }
    }
}

// An area or a character meets a body when its own mask covers the body's layer. For two rigid
// bodies it is enough that either mask covers the other's layer, which is why the second row
// expects only the rigid pair to meet.
TEST_F(WorldTest, WhoMeetsWhomFollowsTheMaskOfTheRightSide) {
    struct Case {
        const char* what;
        uint32_t layer_a, mask_a, layer_b, mask_b;
        bool area_sees, character_stops, rigid_pair_meets;
    };
    const Case cases[] = {
        {"a's mask covers b", 1, 2, 2, 0, true, true, true},
        {"only b's mask covers a", 1, 0, 2, 1, false, false, true},
        {"neither", 1, 4, 2, 8, false, false, false},
        {"high bits", 1u << 31, 1u << 26, 1u << 26, 0, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A world of its own, without the fixture's ground, so a body that is not stopped falls on
        // past the thresholds below.
        PhysicsWorld world;
        // Area a over body b.
        const BodyId b = world.create_body(BodyMode::STATIC, {}, at(0, 0));
        world.add_shape(b, Shape2D::rectangle({40, 40}), {});
        world.set_layer(b, c.layer_b);
        world.set_mask(b, c.mask_b);
        const BodyId a = world.create_body(BodyMode::AREA, {}, at(0, 0));
        world.add_shape(a, Shape2D::circle(10), {});
        world.set_layer(a, c.layer_a);
        world.set_mask(a, c.mask_a);
        // Overlaps are worked out in the step; the area has to go through one before it can be
        // asked.
        world.step(DT);
        EXPECT_EQ(!world.get_overlapping(a, false).empty(), c.area_sees);
        // Character a falling onto b.
        const BodyId ch = world.create_body(BodyMode::CHARACTER, {}, at(0, -60));
        world.add_shape(ch, Shape2D::rectangle({10, 20}), {});
        world.set_layer(ch, c.layer_a);
        world.set_mask(ch, c.mask_a);
        CharacterState st;
        for (int i = 0; i < 30; ++i) world.move_and_slide(ch, {0, 600}, DT, {}, st);
        // The top of b is at -20 and the character's half height is 10, so it is stopped just
        // above -30. Unstopped, 30 moves of 10 px would take it from -60 to 240.
        EXPECT_EQ(world.get_transform(ch).origin.y < -29.0, c.character_stops);
        // Rigid a falling onto rigid b.
        const BodyId top = world.create_body(BodyMode::RIGID, {}, at(200, -60));
        world.add_shape(top, Shape2D::rectangle({20, 20}), {});
        world.set_layer(top, c.layer_a);
        world.set_mask(top, c.mask_a);
        const BodyId under = world.create_body(BodyMode::RIGID, {}, at(200, 0));
        world.add_shape(under, Shape2D::rectangle({40, 40}), {});
        world.set_layer(under, c.layer_b);
        world.set_mask(under, c.mask_b);
        // Held in place, so that the pair's outcome depends on the falling body alone and not on
        // how far the lower one has dropped.
        world.set_frozen(under, true);
        for (int i = 0; i < 60; ++i) world.step(DT);
        // Resting on b puts the centre near -20 - 10 = -30. Without contact a second of falling
        // carries it hundreds of pixels further.
        EXPECT_EQ(world.get_transform(top).origin.y < -25.0, c.rigid_pair_meets);
    }
}

TEST_F(WorldTest, AreaReportsEachBodyAndEachShapePairOnceEachWay) {
    const BodyId area = w.create_body(BodyMode::AREA, {}, at(0, -100));
    w.add_shape(area, Shape2D::rectangle({40, 40}), {});
    const BodyId body = w.create_body(BodyMode::CHARACTER, {}, at(-300, -100));
    // Two boxes side by side make a body 20 px wide with two shapes. The area therefore has one
    // body to report but two shape pairs.
    w.add_shape(body, Shape2D::rectangle({10, 10}), at(-5, 0));
    w.add_shape(body, Shape2D::rectangle({10, 10}), at(5, 0));
    std::vector<AreaEvent> all;
    for (int i = 0; i < 120; ++i) {
        // Moves from x = -300 to 295 in steps of 5, right through the area, which spans -20 to 20,
        // and out on the other side.
        w.set_transform(body, at(-300 + i * 5.0, -100));
        w.step(DT);
        // Gathered after each step in the order they were queued, since the checks below depend on
        // that order.
        for (const AreaEvent& e : w.take_area_events()) all.push_back(e);
    }
    EXPECT_EQ(count(all, true, true), 1);
    EXPECT_EQ(count(all, false, true), 1);
    EXPECT_EQ(count(all, true, false), 2);
    EXPECT_EQ(count(all, false, false), 2);
    // Body entry comes before its shape entries; shape exits before the body's exit.
    EXPECT_TRUE(all.front().entered && all.front().whole_body);
    EXPECT_TRUE(!all.back().entered && all.back().whole_body);
    // The two shapes are numbered 0 and 1 within their body and may enter in either order; the sum
    // is 1 both ways.
    EXPECT_EQ(all[1].other_shape + all[2].other_shape, 1);
}

// A freed body is told to the areas that held it, and only to those: not to an area made since in
// the slot of one that held it and went, nor to one that never held it.
TEST_F(WorldTest, FreeingABodyReportsItsExitToTheAreasThatHeldItAlone) {
    auto area_at = [&](Vector2 p) {
        const BodyId a = w.create_body(BodyMode::AREA, {}, at(p.x, p.y));
        w.add_shape(a, Shape2D::rectangle({40, 40}), {});
        w.set_layer(a, 0);  // areas that see the body only, never each other
        return a;
    };
    // The box spans -5 to 5 in x. The areas at 0 and 5 cover it, and the one at 500 does not.
    const BodyId body = box(BodyMode::STATIC, {0, -100}, {10, 10});
    const BodyId gone = area_at({0, -100}), holder = area_at({5, -100}), elsewhere = area_at({500, -100});
    w.step(DT);
    EXPECT_EQ(count(w.take_area_events(), true, true), 2);
    w.free_body(gone);
    // Made far from the body. It takes over the id of an area that did hold it, so a record kept
    // by id alone would send it an exit it has no part in.
    const BodyId reused = area_at({-500, -100});
    EXPECT_EQ(reused, gone) << "the new area takes the freed slot";
    w.free_body(body);
    const std::vector<AreaEvent> exits = w.take_area_events();
    // One exit for the shape pair and one for the whole body, both queued by free_body without a
    // step. Freeing the area "gone" added nothing to the queue.
    ASSERT_EQ(exits.size(), 2u);
    for (const AreaEvent& e : exits) {
        EXPECT_EQ(e.area, holder);
        EXPECT_FALSE(e.entered);
    }
    // The exits were already told, so the next step must not tell them again.
    w.step(DT);
    EXPECT_TRUE(w.take_area_events().empty());
    EXPECT_TRUE(w.get_overlapping(elsewhere, false).empty());
}

TEST_F(WorldTest, OverlapAlreadyThereOrMadeByGrowingCountsAsEntry) {
    const BodyId still = box(BodyMode::STATIC, {0, -100}, {10, 10});
    const BodyId area = w.create_body(BodyMode::AREA, {}, at(0, -100));
    w.add_shape(area, Shape2D::circle(20), {});
    w.step(DT);
    EXPECT_EQ(count(w.take_area_events(), true, true), 1) << "pre-existing overlap";

    const BodyId grower = w.create_body(BodyMode::AREA, {}, at(60, -100));
    const ShapeId s = w.add_shape(grower, Shape2D::circle(5), {});
    w.step(DT);
    // Drops what the grower's first step reported, so the loop sees only what growing brings.
    w.take_area_events();
    for (double r = 5; r <= 60; r += 5) {
        w.set_shape(s, Shape2D::circle(r), {});
        w.step(DT);
        for (const AreaEvent& e : w.take_area_events()) {
            // The grower also comes to overlap the other area, at a radius of 40, so events about
            // areas are left out here.
            if (e.area == grower && e.whole_body && !e.other_is_area) {
                // The box's right edge is at x = 5 and the grower's centre at 60, so the circle
                // first touches it at a radius of 55. Touching counts as overlapping. Steps of 5
                // are exact in a double, so plain equality holds.
                EXPECT_EQ(r, 55.0);
            }
        }
    }
    // The loop checks only the moment of entry; this makes sure that the body is in fact held at
    // the end.
    EXPECT_EQ(w.get_overlapping(grower, false).size(), 1u);
    (void)still;
}

TEST_F(WorldTest, DisabledAndZeroSizeShapesMeetNothing) {
    struct Case {
        const char* what;
        Shape2D shape;
        bool disabled;
    };
    // Only the first row can come to life later. The others have no area or length, so there is
    // nothing in them to meet even though they are enabled.
    const Case cases[] = {
        {"disabled rectangle", Shape2D::rectangle({30, 30}), true},
        {"zero rectangle", Shape2D::rectangle({0, 0}), false},
        {"flat rectangle", Shape2D::rectangle({30, 0}), false},
        {"zero circle", Shape2D::circle(0), false},
        {"zero segment", Shape2D::segment({3, 3}, {3, 3}), false},
        {"collinear polygon", Shape2D::polygon({{0, 0}, {5, 0}, {10, 0}}), false},
    };
    const BodyId target = box(BodyMode::STATIC, {0, -100}, {20, 20}, 1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BodyId area = w.create_body(BodyMode::AREA, {}, at(0, -100));
        const ShapeId s = w.add_shape(area, c.shape, {}, c.disabled);
        w.step(DT);
        EXPECT_TRUE(w.take_area_events().empty());
        // The flags leave bodies out and let areas in. Otherwise the target, on layer 1 at the
        // same spot, would answer the ray and hide what the area does.
        EXPECT_FALSE(w.intersect_ray({-50, -100}, {50, -100}, 1, {}, false, true));
        EXPECT_TRUE(w.intersect_point({0, -100}, {1, {}, false, true}).empty());
        if (c.disabled) {
            w.set_shape_disabled(s, false);
            w.step(DT);
            EXPECT_EQ(count(w.take_area_events(), true, true), 1) << "enabled again";
        }
        w.free_body(area);
        // Throws away any events queued by freeing the area, so the next row starts with an empty
        // queue.
        w.take_area_events();
    }
    (void)target;
}

TEST_F(WorldTest, RaysReportNearestFirstAndCountAStartInside) {
    const BodyId near = box(BodyMode::STATIC, {100, -100}, {20, 20}, 2);
    const BodyId far = box(BodyMode::STATIC, {200, -100}, {20, 20}, 2);
    const auto hit = w.intersect_ray({0, -100}, {300, -100}, 2);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, near);
    // The box's centre is at 100 and its half width is 10, so the near face is at 90.
    EXPECT_NEAR(hit->point.x, 90, 1e-3);
    EXPECT_NEAR(hit->normal.x, -1, 1e-6);
    const auto all = w.intersect_ray_all({0, -100}, {300, -100}, {2, {}, true, false});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].body, far);
    const auto inside = w.intersect_ray({100, -100}, {130, -100}, 2);
    ASSERT_TRUE(inside);
    // A ray that starts inside a shape hits it right at its start rather than at the face where it
    // would leave.
    EXPECT_EQ(inside->fraction, 0.0);
    EXPECT_FALSE(w.intersect_ray({0, -100}, {300, -100}, 4)) << "mask";
}

TEST_F(WorldTest, MirroredAndConcaveShapesAnswerPointQueries) {
    // An L outline, mirrored by a negative x scale: the foot points left instead of right.
    const std::vector<Vector2> l = {{0, 0}, {10, 0}, {10, 40}, {40, 40}, {40, 50}, {0, 50}};
    const BodyId b = w.create_body(BodyMode::STATIC, {}, at(0, -200));
    // The first axis points to -x, so the foot that ran from x = 0 to 40 now runs from -40 to 0.
    // With the body at y = -200 it lies between -160 and -150.
    w.add_shape(b, Shape2D::polygon(l, true), Transform2D({-1, 0}, {0, 1}, {}));
    const QueryFilter f;
    EXPECT_TRUE(w.intersect_point({30, -155}, f).empty());
    // In the outline's own frame this is (30, 45), inside the foot; the next point is (30, 20), in
    // the space above it, which a hull drawn round the outline would wrongly fill.
    EXPECT_FALSE(w.intersect_point({-30, -155}, f).empty());
    EXPECT_TRUE(w.intersect_point({-30, -180}, f).empty()) << "inside the notch";
    // A circle outline with many vertices.
    std::vector<Vector2> many;
    for (int i = 0; i < 200; ++i) many.push_back(Vector2::from_angle(i * 2 * M_PI / 200) * 50);
    const BodyId round = w.create_body(BodyMode::STATIC, {}, at(300, -300));
    w.add_shape(round, Shape2D::polygon(many, true), {});
    // The circle has a radius of 50: 40 px from its centre is inside, 52 is outside.
    EXPECT_FALSE(w.intersect_point({340, -300}, f).empty());
    EXPECT_TRUE(w.intersect_point({352, -300}, f).empty());
}

TEST_F(WorldTest, CharacterWalksUpAndDownASlopeOnTheFloor) {
    // A 30 degree ramp rising to the right from x = 0 to x = 200, then a plateau.
    const BodyId ramp = w.create_body(BodyMode::STATIC, {}, at(0, 0));
    // The rise is 200 × tan 30° = 115.47. The ramp stands on the fixture's ground, where the walk
    // begins and ends.
    w.add_shape(ramp, Shape2D::polygon({{0, 0}, {200, -115.47}, {400, -115.47}, {400, 0}}), {});
    const BodyId ch = w.create_body(BodyMode::CHARACTER, {}, at(-100, -20));
    w.add_shape(ch, Shape2D::rectangle({20, 40}), {});
    CharacterParams p;
    // Lets the character be drawn down to the floor over a short gap, which matters going
    // downhill, where a level move would leave it in the air.
    p.floor_snap_length = 8;
    CharacterState st;
    Vector2 v;
    // Returns how many of the steps ended on the floor, so equality with the step count means it
    // never left it. The velocity v outlives the call and carries over into the next walk.
    auto walk = [&](double vx, int steps) {
        int floor = 0;
        for (int i = 0; i < steps; ++i) {
            // The move hands back a velocity changed by what it met, so the walking speed is set
            // afresh each step while the fall speed carries on.
            v.x = vx;
            v.y += 980 * DT;
            v = w.move_and_slide(ch, v, DT, p, st);
            floor += st.on_floor;
        }
        return floor;
    };
    walk(0, 30);
    // Up the ramp (at the crest the climb carries it off the floor for a moment, as it should).
    EXPECT_EQ(walk(150, 110), 110) << "up";
    EXPECT_LT(w.get_transform(ch).origin.y, -80.0);
    v = {};  // stops, turns round
    EXPECT_EQ(walk(-150, 110), 110) << "down";
    // Back on level ground: half the height, 20, plus the 0.08 gap.
    EXPECT_NEAR(w.get_transform(ch).origin.y, -20.08, 0.05);
}

TEST_F(WorldTest, CharacterRidesAMovingPlatformAndNeverSinks) {
    const BodyId plat = w.create_body(BodyMode::ANIMATABLE, {}, at(0, -200));
    w.add_shape(plat, Shape2D::rectangle({100, 10}), {});
    const BodyId ch = w.create_body(BodyMode::CHARACTER, {}, at(0, -230));
    w.add_shape(ch, Shape2D::capsule(10, 40), {});
    CharacterState st;
    Vector2 v;
    double offset = 0;  // where on the platform it landed
    for (int i = 0; i < 10000; ++i) {
        const Vector2 p(std::sin(i * 0.01) * 300, -200 + std::sin(i * 0.03) * 40);
        // The platform moves first, then the character, then the world steps. The rider thus meets
        // the platform where it is in this step, and the comparison below uses the same place p.
        w.set_transform(plat, at(p.x, p.y), false);
        v.y += 980 * DT;
        v = w.move_and_slide(ch, v, DT, {}, st);
        w.step(DT);
        const Vector2 c = w.get_transform(ch).origin;
        // The platform's top is 5 above its centre and the capsule reaches 20 below its own. The
        // centre must therefore stay at or above p.y - 25, apart from a tiny tolerance.
        ASSERT_LE(c.y, p.y - 5 - 20 + 1e-3) << "sank at step " << i;
        // It starts 5 px above the platform, which is sinking at first, and has landed by this
        // step. From here on the distance between the two centres must not change, though the
        // platform moves up to 3 px sideways in a step.
        if (i == 10) offset = c.x - p.x;
        if (i > 10) {
            ASSERT_TRUE(st.on_floor) << "fell off at step " << i;
            ASSERT_NEAR(c.x - p.x, offset, 1e-3) << "slipped at step " << i;
        }
    }
}

TEST_F(WorldTest, FastAreaAndRaysDoNotTunnelThroughAThinWall) {
    const BodyId wall = box(BodyMode::STATIC, {500, -100}, {4, 200}, 1);
    // 6000 px/s is 100 px a step; the bullet is 4 px long.
    const BodyId bullet = w.create_body(BodyMode::AREA, {}, at(0, -100));
    w.add_shape(bullet, Shape2D::rectangle({4, 2}), {});
    int entered = 0;
    for (int i = 1; i <= 10; ++i) {
        w.set_transform(bullet, at(i * 100.0 + 3, -100), false);
        w.step(DT);
        // Counts entries of the wall's body only; shape-pair events and other bodies add nothing.
        for (const AreaEvent& e : w.take_area_events()) entered += e.entered && e.whole_body && e.other == wall;
    }
    EXPECT_EQ(entered, 1);
    int hits = 0;
    // The rays follow one another end to end: 3 to 103, 103 to 203 and so on. The wall spans 498
    // to 502, so only the ray from 403 to 503 can meet it.
    for (double x = 3; x < 1000; x += 100) hits += bool(w.intersect_ray({x, -100}, {x + 100, -100}, 1));
    EXPECT_EQ(hits, 1);
}

TEST_F(WorldTest, MovedBodiesAreMetWhereTheyAreNowByEveryKindOfQuery) {
    const BodyId a = box(BodyMode::ANIMATABLE, {0, -100}, {20, 20}, 2);
    // many small moves with no query between, as a crowd makes them
    for (int i = 1; i <= 30; ++i) w.set_transform(a, at(i * 2.0, -100), false);
    // After the loop the box spans 50 to 70, so a ray down x = 60 meets it and one at its old
    // place must not. The mask of 2 keeps the ground, on layer 1, out of both answers.
    EXPECT_TRUE(w.intersect_ray({60, -200}, {60, 0}, 2));
    EXPECT_FALSE(w.intersect_ray({0, -200}, {0, 0}, 2));
    QueryFilter f;
    f.mask = 2;
    w.set_transform(a, at(1000, -100), false);
    EXPECT_EQ(w.intersect_point({1000, -100}, f).size(), 1u);
    EXPECT_TRUE(w.intersect_point({60, -100}, f).empty());
    // moved again after leaving for another layer's tree
    w.set_layer(a, 4);
    w.set_transform(a, at(1500, -100), false);
    // The place is right but the mask is still 2. The body must have left the old layer's answers
    // even though it was moved after the change.
    EXPECT_TRUE(w.intersect_point({1500, -100}, f).empty());
    f.mask = 4;
    EXPECT_EQ(w.intersect_point({1500, -100}, f).size(), 1u);
    const BodyId walker = box(BodyMode::CHARACTER, {1400, -100}, {20, 20}, 1, 4);
    const auto hit = w.move_and_collide(walker, {200, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider_body, a);
    // The near face is at 1500 - 10 = 1490 and the walker's half width is 10, so it stops just
    // short of 1480.
    EXPECT_NEAR(w.get_transform(walker).origin.x, 1480, 0.1);
}

TEST_F(WorldTest, RagdollOfSixJoinedPartsFallsAndSettles) {
    struct Part {
        Vector2 pos, size;
    };
    const Part parts[] = {{{0, -300}, {20, 20}},  {{0, -265}, {24, 50}},  {{-6, -220}, {10, 40}},
                          {{6, -220}, {10, 40}}, {{-6, -180}, {10, 40}}, {{6, -180}, {10, 40}}};
    BodyId ids[6];
    for (int i = 0; i < 6; ++i) {
        ids[i] = w.create_body(BodyMode::RIGID, {}, at(parts[i].pos.x, parts[i].pos.y));
        w.add_shape(ids[i], Shape2D::rectangle(parts[i].size), {});
        w.set_layer(ids[i], 2);
    }
    // Pairs of indices into parts: head to body, body to both upper legs, and each of those to its
    // lower leg. The anchors stand in the same order, each in world coordinates where two parts
    // meet; the first is at -300 + 10 = -290.
    const std::pair<int, int> links[] = {{0, 1}, {1, 2}, {1, 3}, {2, 4}, {3, 5}};
    const Vector2 anchors[] = {{0, -290}, {-6, -240}, {6, -240}, {-6, -200}, {6, -200}};
    for (int i = 0; i < 5; ++i) {
        const int j = w.create_pin_joint(ids[links[i].first], ids[links[i].second], anchors[i]);
        ASSERT_GE(j, 0);
        w.set_joint_limits(j, true, -1.0, 1.0);
    }
    w.apply_impulse(ids[0], {30, 0});
    for (int i = 0; i < 600; ++i) w.step(DT);
    for (BodyId id : ids) {
        EXPECT_LT(w.get_transform(id).origin.y, 0.0) << "above the ground";
        // The parts start between -300 and -180, so each one has to come down at least 100 px to
        // pass.
        EXPECT_GT(w.get_transform(id).origin.y, -80.0) << "fell down";
        EXPECT_LT(w.get_linear_velocity(id).length(), 5.0) << "settled";
    }
    // Joined parts stay together.
    EXPECT_LT(w.get_transform(ids[0]).origin.distance_to(w.get_transform(ids[1]).origin), 45.0);
}

TEST_F(WorldTest, RigidBodyFallsAtGravityAndTakesImpulses) {
    const BodyId b = box(BodyMode::RIGID, {0, -1000}, {10, 10});
    w.step(DT);
    EXPECT_NEAR(w.get_linear_velocity(b).y, 980 * DT, 0.5);
    w.set_rigid_params(b, RigidParams{2.0, 0.0});
    // Drops the speed from the first step's fall, so the numbers below come from the impulse
    // alone.
    w.set_linear_velocity(b, {});
    w.apply_impulse(b, {100, 0});
    w.step(DT);
    EXPECT_NEAR(w.get_linear_velocity(b).x, 50, 0.5) << "impulse over a mass of 2";
    EXPECT_NEAR(w.get_linear_velocity(b).y, 0, 1e-3) << "gravity scale 0";
    w.set_frozen(b, true);
    // The body still had a speed of about 50 when it was frozen. Ten steps at that speed would
    // carry it some 8 px, so exact equality shows that freezing really holds it.
    const Vector2 held = w.get_transform(b).origin;
    for (int i = 0; i < 10; ++i) w.step(DT);
    EXPECT_EQ(w.get_transform(b).origin, held);
}

TEST_F(WorldTest, RayEdgesAreClosedAndExactFarFromTheOrigin) {
    // Boxes where floats in meters would round: a box from 38990 to 39010, and one rotated a quarter.
    const BodyId far = box(BodyMode::STATIC, {39000, -100}, {20, 60}, 2);
    struct Case {
        const char* what;
        Vector2 from, to;
        bool hit;
        double fraction;
    };
    const Case cases[] = {
        {"ends exactly on the near edge", {38390, -100}, {38990, -100}, true, 1.0},
        {"ends a hair before it", {38390, -100}, {38989.999999, -100}, false, 0},
        {"starts exactly on the far edge, going away", {39010, -100}, {39610, -100}, true, 0.0},
        {"starts a hair beyond it", {39010.000001, -100}, {39610, -100}, false, 0},
        {"comes from the right onto the far edge", {39040, -100}, {39010, -100}, true, 1.0},
        {"grazes the top edge", {38900, -130}, {39100, -130}, true, 0.45},
        {"passes just above it", {38900, -130.000001}, {39100, -130.000001}, false, 0},
        {"touches a corner only", {38980, -140}, {38990, -130}, true, 1.0},
        {"no length, inside", {39000, -100}, {39000, -100}, true, 0.0},
    };
    // No step has been taken yet, so the view of the last step has to show the body where it was
    // made, and both passes expect the same results.
    for (bool at_last_step : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (at_last_step ? " (last step)" : " (now)"));
            QueryFilter f;
            f.mask = 2;
            f.at_last_step = at_last_step;
            const auto hit = w.intersect_ray(c.from, c.to, f);
            ASSERT_EQ(bool(hit), c.hit);
            if (!hit) continue;
            EXPECT_EQ(hit->body, far);
            // Exact on purpose. The graze starts at 38900 and is 200 long, and the near face at
            // 38990 gives 90 / 200 = 0.45.
            EXPECT_EQ(hit->fraction, c.fraction);
            // Picks its rows by the first letter of the label, here the one that ends on the near
            // edge, where the normal has a single answer. Rewording a label can change which rows
            // are checked.
            if (c.fraction > 0 && c.what[0] == 'e') {
                EXPECT_EQ(hit->normal, Vector2(-1, 0));
            }
        }
    }
    // A rotated body: the same closed rule on its own frame.
    const BodyId turned = w.create_body(BodyMode::STATIC, {}, Transform2D(M_PI / 2, {0, -500}));
    // Turned by a quarter, the 60 x 20 box stands 60 high, so its top is at -500 - 30 = -530.
    w.add_shape(turned, Shape2D::rectangle({60, 20}), {});
    w.set_layer(turned, 4);
    const auto hit = w.intersect_ray({0, -600}, {0, -400}, 4);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, -530, 1e-9);
    EXPECT_NEAR(hit->normal.y, -1, 1e-9);
}

TEST_F(WorldTest, QueriesAtTheLastStepSeeBodiesWhereTheStepLeftThem) {
    const BodyId mover = box(BodyMode::CHARACTER, {100, -100}, {20, 20}, 2);
    w.step(DT);
    // Moved after the step: from now on the two views differ, with 100 at the last step and 300
    // now.
    w.set_transform(mover, at(300, -100));
    // Made after the step, so it has no place from then; the view of the last step shows it where
    // it was made.
    const BodyId made = box(BodyMode::CHARACTER, {500, -100}, {20, 20}, 2);
    QueryFilter last;
    last.mask = 2;
    last.at_last_step = true;
    QueryFilter now;
    now.mask = 2;
    struct Case {
        const char* what;
        Vector2 from, to;
        // A reference to one of the two filters above, which have to outlive the table.
        const QueryFilter& f;
        BodyId expect;
    };
    const Case cases[] = {
        {"old place, last step", {0, -100}, {200, -100}, last, mover},
        {"old place, now", {0, -100}, {200, -100}, now, -1},
        {"new place, last step", {200, -100}, {400, -100}, last, -1},
        {"new place, now", {200, -100}, {400, -100}, now, mover},
        {"made since the step", {400, -100}, {600, -100}, last, made},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = w.intersect_ray(c.from, c.to, c.f);
        EXPECT_EQ(hit ? hit->body : -1, c.expect);
    }
    EXPECT_EQ(w.intersect_point({100, -100}, last).size(), 1u);
    EXPECT_TRUE(w.intersect_point({300, -100}, last).empty());
    EXPECT_EQ(w.intersect_shape(Shape2D::circle(5), at(100, -100), last).size(), 1u);
    // The next step moves the view on; a freed body is never seen.
    w.step(DT);
    EXPECT_TRUE(w.intersect_ray({0, -100}, {200, -100}, last) == std::nullopt);
    ASSERT_TRUE(w.intersect_ray({200, -100}, {400, -100}, last));
    // Freeing takes effect in the view of the last step at once, without waiting for another step.
    w.free_body(mover);
    EXPECT_FALSE(w.intersect_ray({200, -100}, {400, -100}, last));
    // Nearest first along the ray, either way.
    const BodyId left = box(BodyMode::STATIC, {-300, -100}, {20, 20}, 2);
    w.step(DT);
    const auto leftward = w.intersect_ray({0, -100}, {-600, -100}, last);
    ASSERT_TRUE(leftward);
    EXPECT_EQ(leftward->body, left);
    const auto rightward = w.intersect_ray({-600, -100}, {800, -100}, last);
    ASSERT_TRUE(rightward);
    EXPECT_EQ(rightward->body, left);
    // The box on the left and the one made at 500; the mover has been freed and must not be
    // counted.
    EXPECT_EQ(w.intersect_ray_all({-600, -100}, {800, -100}, last).size(), 2u);
}

TEST_F(WorldTest, MoveAndCollideStopsAtTheMarginAndTestOnlyStaysPut) {
    const BodyId wall = box(BodyMode::STATIC, {200, -100}, {20, 200});
    const BodyId ch = box(BodyMode::CHARACTER, {100, -100}, {20, 20});
    // The same margin as the default, with the last argument asking for a test that leaves the
    // body in place. The real move after it must then travel just as far.
    const auto probe = w.move_and_collide(ch, {200, 0}, 0.08, true);
    ASSERT_TRUE(probe);
    EXPECT_EQ(w.get_transform(ch).origin, Vector2(100, -100)) << "test only";
    const auto hit = w.move_and_collide(ch, {200, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider_body, wall);
    EXPECT_NEAR(hit->normal.x, -1, 1e-6);
    // The wall's face is at 190; less the half width of 10 and the margin of 0.08, this is 179.92.
    EXPECT_NEAR(w.get_transform(ch).origin.x, 180 - 0.08, 1e-4);
    EXPECT_NEAR(hit->travel.x, probe->travel.x, 1e-9);
    EXPECT_NEAR(hit->travel.x + hit->remainder.x, 200, 1e-4);
    // The character now stands only the margin away from the wall, yet a move away from it must
    // not count as a hit. The whole 50 px are travelled, to 129.92.
    EXPECT_FALSE(w.move_and_collide(ch, {-50, 0})) << "moving away meets nothing";
    EXPECT_NEAR(w.get_transform(ch).origin.x, 130 - 0.08, 1e-4);
}

TEST_F(WorldTest, IntersectShapeFindsOverlapsByMaskInBodyOrder) {
    const BodyId a = box(BodyMode::STATIC, {0, -100}, {20, 20}, 2);
    const BodyId b = box(BodyMode::STATIC, {40, -100}, {20, 20}, 2);
    // Lies in the gap between a and b, right under most of the shapes tried, but on a layer that
    // the mask leaves out.
    box(BodyMode::STATIC, {20, -100}, {20, 20}, 8);
    struct Case {
        const char* what;
        Shape2D shape;
        Transform2D xf;
        std::vector<BodyId> expect;
    };
    // Box a spans -10 to 10 and b spans 30 to 50. The first shape covers 5 to 35 and reaches both.
    // The second starts at exactly 10, so a shared edge counts as overlap. The third covers -5 to
    // 45 once turned, but only 18 to 22 if its turn were ignored.
    const Case cases[] = {
        {"between both", Shape2D::rectangle({30, 10}), at(20, -100), {a, b}},
        {"touching a's edge", Shape2D::rectangle({10, 10}), at(15, -100), {a}},
        {"turned to reach both", Shape2D::rectangle({4, 50}), Transform2D(M_PI / 2, {20, -100}), {a, b}},
        {"circle in the gap, above", Shape2D::circle(4), at(20, -120), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BodyId> got;
        for (const QueryHit& h : w.intersect_shape(c.shape, c.xf, mask_only(2))) got.push_back(h.body);
        EXPECT_EQ(got, c.expect);
    }
    // The last argument caps the number of results, even though two bodies overlap.
    EXPECT_EQ(w.intersect_shape(Shape2D::rectangle({30, 10}), at(20, -100), mask_only(2), 1).size(), 1u);
}

TEST_F(WorldTest, CastShapeMeetsWhatLiesOnItsWayEarliestFirst) {
    const BodyId near = box(BodyMode::STATIC, {100, -100}, {10, 40}, 2);
    const BodyId far = box(BodyMode::STATIC, {200, -100}, {10, 40}, 2);
    const BodyId inside = box(BodyMode::STATIC, {0, -100}, {30, 30}, 2);
    box(BodyMode::STATIC, {150, -100}, {10, 40}, 8);   // on a layer the mask leaves out
    box(BodyMode::STATIC, {150, -200}, {10, 10}, 2);   // beside the way
    const auto hits = w.cast_shape(Shape2D::circle(5), at(0, -100), {300, 0}, mask_only(2));
    ASSERT_EQ(hits.size(), 3u);
    // The cast starts within this box, so it comes first, at fraction 0.
    EXPECT_EQ(hits[0].body, inside);
    EXPECT_EQ(hits[0].fraction, 0.0);
    EXPECT_EQ(hits[1].body, near);
    // The circle's edge reaches the near box's face (x 95) when its centre is at 90.
    EXPECT_NEAR(hits[1].point.x, 90, 0.5);
    EXPECT_NEAR(hits[1].fraction, 90.0 / 300, 0.002);
    EXPECT_EQ(hits[2].body, far);
    EXPECT_NEAR(hits[2].point.x, 190, 0.5);
    // After 80 px the circle's edge is at 85, short of the face at 95, so only the box it started
    // in is left.
    EXPECT_TRUE(w.cast_shape(Shape2D::circle(5), at(0, -100), {80, 0}, mask_only(2)).size() == 1u) << "too short to reach";
    // With a cap of 2, the farthest of the three is dropped.
    EXPECT_EQ(w.cast_shape(Shape2D::circle(5), at(0, -100), {300, 0}, mask_only(2), 2).size(), 2u);
}

TEST_F(WorldTest, AFreedJointsIdNeverReachesALaterJoint) {
    const BodyId a = box(BodyMode::RIGID, {0, -300}, {20, 20});
    const BodyId b = box(BodyMode::RIGID, {30, -300}, {20, 20});
    const JointId first = w.create_pin_joint(a, b, {15, -300});
    ASSERT_TRUE(w.has_joint(first));
    w.free_joint(first);
    const JointId second = w.create_pin_joint(a, b, {15, -300});
    // Both joints have the same bodies and anchor, so only the id tells them apart. It must be new
    // even though the first joint's place is free again.
    EXPECT_NE(second, first);
    w.free_joint(first);  // stale: the second joint stays
    EXPECT_TRUE(w.has_joint(second));
    // Also by the stale id: the call has to come to nothing and must not reach the second joint.
    w.set_joint_limits(first, true, 0, 0);
    w.free_body(b);
    EXPECT_FALSE(w.has_joint(second)) << "gone with its body";
    // This joint already went with its body, so freeing it again must do nothing.
    w.free_joint(second);
}

TEST_F(WorldTest, SoftPinHoldsLooselyWhereAHardPinHoldsFast) {
    // Hangs a weight from a frozen anchor in a world without ground and returns how far it sank at
    // most. The pin sits at the weight's own centre, 40 px below the anchor, so any drop is the
    // pin giving way.
    auto drop = [](double softness) {
        PhysicsWorld world;
        const BodyId anchor = world.create_body(BodyMode::RIGID, {}, at(0, -300));
        world.add_shape(anchor, Shape2D::rectangle({10, 10}), {});
        world.set_frozen(anchor, true);
        const BodyId weight = world.create_body(BodyMode::RIGID, {}, at(0, -260));
        world.add_shape(weight, Shape2D::rectangle({10, 10}), {});
        world.set_mask(weight, 0);
        // EXPECT rather than ASSERT: the lambda returns a value, and a fatal assertion can only be
        // used in a function that returns void.
        EXPECT_GE(world.create_pin_joint(anchor, weight, {0, -260}, softness), 0);
        double farthest = 0;
        for (int i = 0; i < 120; ++i) {
            world.step(DT);
            // The weight starts at y = -260, so adding 260 gives its drop. The largest value is
            // kept, since a soft pin may swing back up before the end.
            farthest = std::max(farthest, world.get_transform(weight).origin.y + 260);
        }
        return farthest;
    };
    const double hard = drop(0), soft = drop(8);
    EXPECT_LT(hard, 1.0);
    EXPECT_GT(soft, hard + 1.0) << "a soft pin gives";
    // With no pin at all, two seconds of falling would be about 1960 px.
    EXPECT_LT(soft, 60.0) << "but still holds";
}

}  // namespace
}  // namespace engine

// Characters made of boxes among boxes take exact box sweeps and keep what they found near them
// between moves: the same outcomes as the general sweep, and every change near them seen at once.
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/physics_world.h"

namespace engine {
namespace {

constexpr double DT = 1.0 / 60.0;

BodyId make(PhysicsWorld& w, BodyMode mode, const Transform2D& xf, Vector2 size, uint32_t layer = 1, uint32_t mask = 1) {
    const BodyId b = w.create_body(mode, {}, xf);
    w.add_shape(b, Shape2D::rectangle(size), {});
    w.set_layer(b, layer);
    w.set_mask(b, mask);
    return b;
}

struct Outcome {
    Vector2 at;
    bool floor = false, wall = false, ceiling = false;
    Vector2 normal;  // of the last slide collision (the floor, met after a wall it also stands at)
};

// Moves a 20 x 40 box character `steps` times at `velocity` (falling under gravity when `falls`) among
// static boxes turned by `tilt` radians: a tilt of a hair takes the general sweep.
Outcome run(double tilt, Vector2 start, Vector2 velocity, bool falls, int steps) {
    PhysicsWorld w;
    make(w, BodyMode::STATIC, Transform2D(tilt, {0, 50}), {2000, 100});       // ground, top at y = 0
    make(w, BodyMode::STATIC, Transform2D(tilt, {200, -100}), {40, 200});     // a wall from x = 180
    make(w, BodyMode::STATIC, Transform2D(tilt, {-200, -110}), {200, 20});    // a roof, bottom at y = -100
    make(w, BodyMode::STATIC, Transform2D(tilt, {-60, -10}), {40, 20});       // a step 20 high
    const BodyId ch = make(w, BodyMode::CHARACTER, Transform2D(0.0, start), {20, 40}, 2, 1);
    CharacterParams p;
    CharacterState st;
    Vector2 v = velocity;
    for (int i = 0; i < steps; ++i) {
        v.x = velocity.x;
        v.y = falls ? v.y + 980 * DT : velocity.y;
        v = w.move_and_slide(ch, v, DT, p, st);
        w.step(DT);
    }
    Outcome o{w.get_transform(ch).origin, st.on_floor, st.on_wall, st.on_ceiling, {}};
    if (!st.collisions.empty()) o.normal = st.collisions.back().normal;
    return o;
}

TEST(BoxCharacter, ExactBoxSweepsEndWhereTheGeneralSweepEnds) {
    struct Case {
        const char* what;
        Vector2 start, velocity;
        bool falls;
        int steps;
        Outcome expected;
    };
    const Case cases[] = {
        {"falls onto the ground and stands", {0, -100}, {0, 0}, true, 60, {{0, -20.08}, true, false, false, {0, -1}}},
        {"walks along the ground", {0, -20.08}, {120, 0}, true, 30, {{60, -20.08}, true, false, false, {0, -1}}},
        {"walks into the wall", {100, -20.08}, {300, 0}, true, 30, {{170 - 0.08, -20.08}, true, true, false, {0, -1}}},
        {"walks into the side of the step", {0, -20.08}, {-300, 0}, true, 30, {{-30 + 0.08, -20.08}, true, true, false, {0, -1}}},
        {"jumps into the roof", {-200, -60}, {0, -600}, false, 10, {{-200, -80 + 0.08}, false, false, true, {0, 1}}},
        {"slides down the wall's face", {165, -150}, {60, 200}, false, 20, {{170 - 0.08, -83.33}, false, true, false, {-1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome boxes = run(0.0, c.start, c.velocity, c.falls, c.steps);
        const Outcome general = run(1e-9, c.start, c.velocity, c.falls, c.steps);
        for (const Outcome* o : {&boxes, &general}) {
            SCOPED_TRACE(o == &boxes ? "box sweep" : "general sweep");
            EXPECT_NEAR(o->at.x, c.expected.at.x, 1e-3);
            EXPECT_NEAR(o->at.y, c.expected.at.y, 1e-2);
            EXPECT_EQ(o->floor, c.expected.floor);
            EXPECT_EQ(o->wall, c.expected.wall);
            EXPECT_EQ(o->ceiling, c.expected.ceiling);
            EXPECT_NEAR(o->normal.x, c.expected.normal.x, 1e-4);
            EXPECT_NEAR(o->normal.y, c.expected.normal.y, 1e-4);
        }
        EXPECT_NEAR(boxes.at.x, general.at.x, 1e-4);
        EXPECT_NEAR(boxes.at.y, general.at.y, 1e-4);
    }
}

TEST(BoxCharacter, WalkerOnFlatGroundMovesExactlyItsStepAndStaysOnTheFloor) {
    PhysicsWorld w;
    make(w, BodyMode::STATIC, Transform2D(0.0, {20000, 10}), {40000, 20}, 4, 0);
    const BodyId ch = make(w, BodyMode::CHARACTER, Transform2D(0.0, {12345.678, -30}), {20, 60}, 1, 4);
    CharacterParams p;
    CharacterState st;
    Vector2 v;
    for (int i = 0; i < 600; ++i) {
        const double before = w.get_transform(ch).origin.x;
        v.x = i / 180 % 2 ? -120 : 120;
        v.y += 980 * DT;
        v = w.move_and_slide(ch, v, DT, p, st);
        w.step(DT);
        ASSERT_EQ(w.get_transform(ch).origin.x - before, v.x * DT) << "step " << i;
        ASSERT_TRUE(st.on_floor) << "step " << i;
    }
    EXPECT_NEAR(w.get_transform(ch).origin.y, -30.08, 1e-9);
}

// A character that has moved once keeps what it found near it; each change here comes after
// that and puts a wall in the way of its next move, well within where it looked.
TEST(BoxCharacter, EveryChangeNearACharacterIsSeenByItsNextMove) {
    struct Wall {
        BodyId body;
        ShapeId shape;
    };
    const Transform2D ahead(0.0, {22, -50});
    struct Case {
        const char* what;
        Transform2D wall_at;  // out of the way at first: far off, too small, disabled or on another layer
        Vector2 wall_size;
        bool disabled;
        uint32_t wall_layer;
        std::function<void(PhysicsWorld&, BodyId ch, Wall wall)> change;
    };
    const Case cases[] = {
        {"a wall made", Transform2D(0.0, {900, -50}), {4, 100}, false, 1,
         [&](PhysicsWorld& w, BodyId, Wall) { make(w, BodyMode::STATIC, ahead, {4, 100}); }},
        {"a wall moved into the way", Transform2D(0.0, {900, -50}), {4, 100}, false, 1,
         [&](PhysicsWorld& w, BodyId, Wall wall) { w.set_transform(wall.body, ahead); }},
        {"a wall grown down into the way", Transform2D(0.0, {22, -150}), {4, 20}, false, 1,
         [&](PhysicsWorld& w, BodyId, Wall wall) { w.set_shape(wall.shape, Shape2D::rectangle({4, 240}), {}); }},
        {"a wall's shape enabled", ahead, {4, 100}, true, 1,
         [&](PhysicsWorld& w, BodyId, Wall wall) { w.set_shape_disabled(wall.shape, false); }},
        {"the character's mask now covering the wall", ahead, {4, 100}, false, 8,
         [&](PhysicsWorld& w, BodyId ch, Wall) { w.set_mask(ch, 1 | 8); }},
        {"the wall's layer now in the character's mask", ahead, {4, 100}, false, 16,
         [&](PhysicsWorld& w, BodyId, Wall wall) { w.set_layer(wall.body, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsWorld w;
        make(w, BodyMode::STATIC, Transform2D(0.0, {0, 50}), {2000, 100});
        Wall wall;
        wall.body = w.create_body(BodyMode::STATIC, {}, c.wall_at);
        wall.shape = w.add_shape(wall.body, Shape2D::rectangle(c.wall_size), {}, c.disabled);
        w.set_layer(wall.body, c.wall_layer);
        const BodyId ch = make(w, BodyMode::CHARACTER, Transform2D(0.0, {0, -20.08}), {20, 40}, 2, 1);
        w.move_and_collide(ch, {1, 0});
        c.change(w, ch, wall);
        const auto hit = w.move_and_collide(ch, {15, 0}, 0.08, true);
        if (!hit) {
            ADD_FAILURE() << "the move met nothing";
            continue;
        }
        EXPECT_NEAR(hit->travel.x, 20 - 11 - 0.08, 1e-4);
        EXPECT_NEAR(hit->normal.x, -1, 1e-9);
    }
}

}  // namespace
}  // namespace engine

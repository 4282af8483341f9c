/*
 * Drives the physics nodes through a scene tree and checks that what the nodes show agrees with
 * the physics world behind them. A test builds bodies with one box each, lets the tree step, then
 * reads node properties, signals or the world itself. Most state passes between node and world at
 * a step, so the tests set properties first, step, and only then compare; where something must
 * happen without a step, the check comes straight after the call.
 */
#include <gtest/gtest.h>

#include "engine/physics/area_2d.h"
#include "engine/physics/character_body_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/pin_joint_2d.h"
#include "engine/physics/ray_cast_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/physics/static_body_2d.h"
#include "tests/harness/test_tree.h"

namespace engine {
namespace {

class PhysicsNodesTest : public testing::TestTree {
protected:
    template <class T>
    T* body_with_box(Vector2 pos, Vector2 size) {
        auto* b = new T();
        // Position and shape are set before the body enters the tree through add(), so it never
        // stands in the tree at the origin or without its box.
        b->position = pos;
        auto* s = new CollisionShape2D();
        s->size = size;
        b->add_child(s);
        return add(b);
    }
    // Records the body signals of an area or a rigid body as "signal:name" lines.
    std::vector<std::string> record(Node* area) {
        for (const char* sig : {"body_entered", "body_exited"}) {
            // The lambda writes to the fixture's log through this, so the lines are read from log.
            // The body is looked up by id rather than by pointer, which lets a signal about an
            // object already gone be logged as "<freed>" instead of touching dead memory.
            area->connect(sig, Callable(area, [this, sig](const Array& args) -> Variant {
                Object* o = ObjectDB::get(args[0].as_object_id());
                log.push_back(std::string(sig) + ":" + (o ? static_cast<Node*>(o)->get_name() : "<freed>"));
                return Variant();
            }));
        }
        return {};
    }
    std::vector<std::string> log;
};

TEST_F(PhysicsNodesTest, LayerBitsAreSetOneByOne) {
    auto* a = body_with_box<Area2D>({0, 0}, {10, 10});
    a->set_collision_layer_value(1, false);
    a->set_collision_layer_value(32, true);
    a->set_collision_mask_value(26, true);
    // Layer numbers count from 1, so layer 32 is bit 31. The unsigned shift and the 64-bit result
    // keep that bit from reading as a negative number.
    EXPECT_EQ(a->get_collision_layer(), int64_t(1u << 31));
    EXPECT_TRUE(a->get_collision_mask_value(1));
    EXPECT_TRUE(a->get_collision_mask_value(26));
    // There are 32 layers; a number beyond them reads as false.
    EXPECT_FALSE(a->get_collision_mask_value(33));
    EXPECT_EQ(a->get("collision_mask").as_int(), 1 + (1 << 25));
}

TEST_F(PhysicsNodesTest, AreaSignalsAfterAFreeNameNothingFreed) {
    auto* area = body_with_box<Area2D>({0, 0}, {100, 100});
    record(area);
    auto* stays = body_with_box<StaticBody2D>({10, 0}, {10, 10});
    stays->set_name("stays");
    auto* goes = body_with_box<StaticBody2D>({-10, 0}, {10, 10});
    goes->set_name("goes");
    auto* removed = body_with_box<StaticBody2D>({0, 10}, {10, 10});
    removed->set_name("removed");
    step(2);
    ASSERT_EQ(log.size(), 3u) << "pre-existing overlaps enter";
    EXPECT_EQ(area->get_overlapping_bodies().size(), 3u);
    log.clear();
    goes->queue_free();
    scene()->remove_child(removed);  // out of the tree but still alive
    step(2);
    // The queued free of "goes" must leave no line at all, neither its name nor "<freed>", while
    // the body only taken out of the tree still exits under its name.
    EXPECT_EQ(log, std::vector<std::string>{"body_exited:removed"});
    // Once removed from the tree the node has no parent to delete it, so the test does.
    delete removed;
    ASSERT_EQ(area->get_overlapping_bodies().size(), 1u);
    EXPECT_EQ(area->get_overlapping_bodies()[0].as_object_id(), stays->get_instance_id());
}

TEST_F(PhysicsNodesTest, CharacterStandsOnStaticGroundAndRayCastSeesIt) {
    auto* ground = body_with_box<StaticBody2D>({0, 50}, {1000, 100});
    auto* ch = body_with_box<CharacterBody2D>({0, -100}, {20, 40});
    auto* ray = new RayCast2D();
    // The ray starts at the character's centre, inside its own box, yet must report the ground as
    // its collider.
    ray->target_position = {0, 200};
    ch->add_child(ray);
    for (int i = 0; i < 60; ++i) {
        ch->velocity.y += 980.0 / 60.0;
        ch->move_and_slide();
        step();
    }
    EXPECT_TRUE(ch->is_on_floor());
    // The ground's top is at 0; half the box's height, 20, plus a gap of 0.08 puts the centre at
    // -20.08.
    EXPECT_NEAR(ch->position.y, -20.08, 0.01);
    EXPECT_EQ(ch->get_floor_normal(), Vector2(0, -1));
    ASSERT_GE(ch->get_slide_collision_count(), 1);
    EXPECT_EQ(ch->get_last_slide_collision().get("collider").as_object_id(), ground->get_instance_id());
    EXPECT_TRUE(ray->is_colliding());
    EXPECT_EQ(ray->get_collider(), ground);
    EXPECT_NEAR(ray->get_collision_point().y, 0, 1e-3);
    ray->set_collision_mask_value(1, false);
    // Recasts at once, so the new mask shows without waiting for a step.
    ray->force_raycast_update();
    EXPECT_FALSE(ray->is_colliding());
}

TEST_F(PhysicsNodesTest, BodyPlacedByCodeAfterItsMoveIsWhereTheWorldHasIt) {
    body_with_box<StaticBody2D>({0, 50}, {4000, 100});
    auto* free_walker = body_with_box<CharacterBody2D>({0, -20.08}, {20, 40});
    auto* holder = add(new Node2D());
    auto* carried = new CharacterBody2D();
    carried->position = {200, -20.08};
    auto* shape = new CollisionShape2D();
    shape->size = {20, 40};
    carried->add_child(shape);
    holder->add_child(carried);
    auto world_x = [](CharacterBody2D* c) { return c->physics_world()->get_transform(c->body_id()).origin.x; };
    for (int i = 0; i < 3; ++i) {
        for (CharacterBody2D* c : {free_walker, carried}) {
            c->velocity = {60, 0};
            c->move_and_slide();
        }
        // set down by code between the move and the step, as a teleport or a cut scene does
        free_walker->position.x += 100;
        holder->position.x += 50;
        step();
        // A velocity of 60 moves a body 1 px in a step. The walker gains 1 + 100 px each round,
        // and the carried body 1 + 50, the 50 coming only from its parent's move.
        EXPECT_NEAR(world_x(free_walker), 101.0 * (i + 1), 1e-9) << i;
        EXPECT_NEAR(world_x(carried), 200 + 51.0 * (i + 1), 1e-9) << i;
    }
}

TEST_F(PhysicsNodesTest, RigidSettingsChangedAtRunTimeReachTheWorld) {
    auto* rb = body_with_box<RigidBody2D>({0, -1000}, {10, 10});
    step();
    rb->mass = 4;
    rb->gravity_scale = 0;
    // Clears the speed gained from gravity in the first step, so that what follows comes from the
    // impulse alone.
    rb->set_linear_velocity({});
    rb->apply_central_impulse({400, 0});
    step(10);
    // 400 / 4 = 100.
    EXPECT_NEAR(rb->get_linear_velocity().x, 100, 0.5) << "the impulse saw the new mass";
    EXPECT_NEAR(rb->get_linear_velocity().y, 0, 1e-3) << "no gravity";
    rb->linear_damp = 5;
    step(30);
    // Half a second at a damping of 5 leaves about 100 × e^-2.5, or 8, well under the bound.
    EXPECT_LT(rb->get_linear_velocity().x, 20) << "damped";
}

// A body at rest keeps its place as it lies, and follows at once when code puts it elsewhere or
// an impulse wakes it.
TEST_F(PhysicsNodesTest, ARestingRigidBodyFollowsWhatPlacesOrWakesIt) {
    body_with_box<StaticBody2D>({0, 50}, {1000, 100});
    auto* rb = body_with_box<RigidBody2D>({0, -20}, {20, 20});
    step(240);
    ASSERT_TRUE(rb->is_sleeping());
    const Vector2 rest = rb->position;
    step(5);
    EXPECT_EQ(rb->position, rest);
    // The height is kept, so the body lands on the ground beside its old place and any change in x
    // comes from this line.
    rb->position = {200, rest.y};
    step();
    EXPECT_NEAR(rb->position.x, 200, 1e-6);
    EXPECT_EQ(rb->get_global_position(), rb->position);
    step(60);
    const Vector2 settled = rb->position;
    rb->apply_central_impulse({-500, 0});
    step(10);
    EXPECT_LT(rb->position.x, settled.x - 1);
}

TEST_F(PhysicsNodesTest, ContactMonitorReportsEntryAndExitOnce) {
    auto* ground = body_with_box<StaticBody2D>({0, 50}, {1000, 100});
    ground->set_name("ground");
    auto* rb = body_with_box<RigidBody2D>({0, -40}, {20, 20});
    rb->contact_monitor = true;
    rb->max_contacts_reported = 4;
    record(rb);
    step(60);
    EXPECT_EQ(log, std::vector<std::string>{"body_entered:ground"});
    ASSERT_EQ(rb->get_colliding_bodies().size(), 1u);
    rb->set_freeze(true);
    // Freezing keeps the body from falling back, so leaving the ground gives one exit and no
    // second entry.
    rb->position = {0, -500};
    step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"body_entered:ground", "body_exited:ground"}));
    EXPECT_TRUE(rb->get_colliding_bodies().empty());
}

TEST_F(PhysicsNodesTest, PinJointLetsGoWithABodyAndJoinsAgainWhenItReturns) {
    auto* a = body_with_box<RigidBody2D>({0, -300}, {10, 10});
    auto* b = body_with_box<RigidBody2D>({20, -300}, {10, 10});
    a->set_name("a");
    b->set_name("b");
    auto* pin = new PinJoint2D();
    pin->position = {10, -300};
    // The paths start from the joint, which is a sibling of both bodies. Body b keeps its name
    // while out of the tree, so the same path finds it again.
    pin->node_a = NodePath("../a");
    pin->node_b = NodePath("../b");
    add(pin);
    step();
    ASSERT_TRUE(pin->is_joined());
    scene()->remove_child(b);
    // No step lies between the removal and this check: the joint must let go at once, while
    // joining again may wait for a step.
    EXPECT_FALSE(pin->is_joined());
    scene()->add_child(b);
    step();
    EXPECT_TRUE(pin->is_joined());
}

}  // namespace
}  // namespace engine

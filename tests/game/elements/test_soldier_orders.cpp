// The player's squad orders as a soldier receives them (the calls of each order, in order), the
// fire and aim orders' own rules, the kick both ways, and the errands: guard posts and patrols.

#include <functional>

#include "engine/input/input.h"
#include "engine/scene/animation_player.h"
#include "engine/scene/packed_scene.h"
#include "game/elements/patrol_node.h"
#include "game/elements/post.h"
#include "tests/game/elements/soldier_fixture.h"

namespace game::testing {
namespace {

using engine::Array;
using engine::Dictionary;
using engine::Node;
using engine::Node2D;
using engine::Variant;
using engine::Vector2;

// Gives the cases what an order can refer to: guard posts, patrol stops and a pointer position,
// all placed in the level of SoldierTest. A case spawns soldiers, gives the order by a direct call
// and mostly reads the state, its parameters and the target at once, stepping only where the
// effect takes time. The helpers are public because the lambdas in the order table receive the
// fixture as an argument and are not members of it.
class OrderTest : public SoldierTest {
public:  // the cases give their orders through it
    Post* post_at(double x) {
        auto* post = dynamic_cast<Post*>(engine::instantiate_scene("elements/post"));
        // Placed before it enters the tree, so the post is already at x when it joins the level,
        // which owns it from then on.
        post->position = Vector2(x, 0);
        level->add_child(post);
        return post;
    }
    // A stop without `next` ends its route. Since `next` must exist already, a route is built from
    // its last stop back to its first.
    PatrolNode* stop_at(double x, PatrolNode* next = nullptr) {
        auto* stop = dynamic_cast<PatrolNode*>(engine::instantiate_scene("elements/patrol_node"));
        stop->position = Vector2(x, 0);
        stop->next_node = next;
        level->add_child(stop);
        return stop;
    }
    /// Puts the pointer over the world point `at` (the level has no camera: the view is the world).
    void point_at(Vector2 at) {
        push(std::make_shared<engine::InputEventMouseMotion>(at, Vector2()));
        step();
    }
    // Counts the bullets in the tree at this moment, not the shots fired so far.
    int bullets() { return int(tree().get_nodes_in_group("bullet").size()); }
};

// One row of the order table. `state` is the state expected right after `give`, with no frame in
// between; `check` may be null when the state says enough.
struct OrderCase {
    const char* order;
    std::function<void(OrderTest&, DynamicSoldier&)> give;  // the calls the order makes, in order
    const char* state;
    std::function<void(OrderTest&, DynamicSoldier&)> check;
};

TEST_F(OrderTest, EachSquadOrderReachesASoldierAsItsCalls) {
    const OrderCase cases[] = {
        {"post", [](OrderTest& t, DynamicSoldier& s) {
             Post* post = t.post_at(900);
             s.call("change_context", "alert");
             s.call("change_guard_type", "turning");
             s.call("post", Variant(post));
         }, "context_move", [](OrderTest&, DynamicSoldier& s) {
             EXPECT_EQ(s.context, "alert");
             EXPECT_EQ(s.guard_type, "turning");
             EXPECT_NEAR(target_of(&s), 900, 200);
             EXPECT_EQ(params_of(&s).get("on_arrive", Variant("")).as_string(), "to_post");
         }},
        {"rally", [](OrderTest&, DynamicSoldier& s) {
             s.set("context", "alert");
             s.call("change_guard_type", "turning");
             s.call("run", 420.5);
         }, "context_move", [](OrderTest&, DynamicSoldier& s) {
             EXPECT_EQ(s.context, "alert");
             // Compares the whole dictionary, so a rally must carry no on_arrive, unlike the post
             // order above.
             EXPECT_EQ(params_of(&s), dict({{"target_position", 420.5}}));
         }},
        {"charge", [](OrderTest&, DynamicSoldier& s) {
             s.call("change_guard_type", "turning");
             s.call("change_context", "alert");
             s.call("advance", "left", 5000.0);
         }, "context_move", [](OrderTest&, DynamicSoldier& s) {
             // The soldier has not moved since the order, so its present x is still the start of
             // the advance: from x = 0 the target is -5000. Without a distance, as in the next
             // row, the advance is 500.
             EXPECT_NEAR(target_of(&s), s.get_global_position().x - 5000, 1e-6);
             EXPECT_EQ(s.guard_type, "turning");
         }},
        {"charge ahead", [](OrderTest&, DynamicSoldier& s) { s.call("advance", "right"); }, "context_move",
         [](OrderTest&, DynamicSoldier& s) { EXPECT_NEAR(target_of(&s), s.get_global_position().x + 500, 1e-6); }},
        {"hold", [](OrderTest&, DynamicSoldier& s) {
             s.call("change_state", "watch");
             s.call("change_state", "stand");
         }, "stand", nullptr},
        {"hold, crouched", [](OrderTest&, DynamicSoldier& s) {
             s.crouching = true;
             s.call("change_state", "watch");
             s.call("change_state", "stand");
         }, "stand_up", [](OrderTest&, DynamicSoldier& s) {
             // A crouched soldier cannot go straight to stand: the request becomes stand_up, which
             // keeps the wanted state in `next` and its parameters in `next_params`.
             EXPECT_EQ(params_of(&s), dict({{"next", "stand"}, {"next_params", Dictionary()}}));
         }},
        {"stealth kill", [](OrderTest&, DynamicSoldier& s) {
             s.call("executable");
             s.call("change_state", "execute");
         }, "execute", [](OrderTest&, DynamicSoldier& s) {
             EXPECT_EQ(s.get_node_as<engine::AnimationPlayer>("executable")->get_current_animation(), "show_cross");
         }},
        {"kick", [](OrderTest&, DynamicSoldier& s) {
             if (s.has_method("damage"))
                 s.call("damage", 24);
             s.call("kicked", -1.0);
         }, "kicked", [](OrderTest&, DynamicSoldier& s) {
             EXPECT_EQ(params_of(&s), dict({{"direction", "kicked_from_front"}}));
         }},
    };
    for (const OrderCase& c : cases) {
        DynamicSoldier* s = spawn(0, "ally", [](DynamicSoldier& d) { d.primary_name = "krag"; });
        step(3);
        // Moves the soldier out of its starting state, so the state checked below must come from
        // the order. Otherwise "hold" could pass on a soldier that was standing all along.
        s->change_state("template");
        c.give(*this, *s);
        EXPECT_EQ(state_of(s), c.state) << c.order;
        if (c.check)
            c.check(*this, *s);
        // The soldier is gone after the next step, so the next row can spawn its own at the same
        // place.
        s->queue_free();
        step();
    }
}

TEST_F(OrderTest, TheFireOrderShootsAtThePointerAfterHalfTheSoldiersSpirit) {
    DynamicSoldier* s = spawn(0, "ally", [](DynamicSoldier& d) {
        d.primary_name = "krag";
        // Starts facing away from the pointer, so facing right below proves that the order turned
        // the soldier.
        d.spawn_facingRight = false;
        d.stats_selection_type = "manual";
        d.combat = 1.0;
    });
    step(2);
    point_at(Vector2(800, -60));
    s->call("fuego");
    EXPECT_TRUE(s->facingRight);
    // Brackets the delay: at 60 frames a second half a second is 30 frames, so the round is still
    // in the chamber after 28 and has left it after 28 + 2.
    step(28);
    EXPECT_EQ(s->weapon->get("chamber_content").as_int(), 1) << "not before half a second";
    step(2);
    EXPECT_EQ(s->weapon->get("chamber_content").as_int(), 0);
    EXPECT_GE(bullets(), 1);
}

TEST_F(OrderTest, AFireOrderIsForgottenWithItsSoldierAndUnarmedItOnlyTurns) {
    DynamicSoldier* s = spawn(0, "ally", [](DynamicSoldier& d) { d.primary_name = "krag"; });
    step(2);
    s->fuego(Vector2(-800, -60));
    // Freed while the shot is still pending; the 120 frames that follow are two seconds, well past
    // the half-second delay.
    s->queue_free();
    step(120);
    EXPECT_EQ(bullets(), 0);

    DynamicSoldier* unarmed = spawn(0, "ally");
    step();
    unarmed->fuego(Vector2(-800, -60));
    EXPECT_FALSE(unarmed->facingRight);
    step(120);
    EXPECT_EQ(bullets(), 0);
}

TEST_F(OrderTest, TheAimOrderIsIgnoredBehindAMovingSoldier) {
    DynamicSoldier* s = spawn(0, "ally", [](DynamicSoldier& d) { d.primary_name = "krag"; });
    step(2);
    const double rest = s->weapon->get("rotation").as_float();
    // Moving right with the target at the left: the order must change neither the facing nor the
    // weapon's rotation. The same target is accepted below once the velocity is zero.
    s->velocity.x = 200;
    s->aim(Vector2(-600, -60));
    EXPECT_TRUE(s->facingRight);
    EXPECT_EQ(s->weapon->get("rotation").as_float(), rest);
    s->aim(Vector2(600, -200));
    EXPECT_NE(s->weapon->get("rotation").as_float(), rest) << "ahead it aims";
    s->velocity.x = 0;
    s->aim(Vector2(-600, -60));
    EXPECT_FALSE(s->facingRight) << "standing, it turns";
}

// The sign of the direction is weighed against the facing, and zero counts as positive. Facing
// right, -1 comes from the front while 0 and 1 come from the back; facing left it is the other way
// round.
TEST_F(OrderTest, AKickTellsTheKickedFromWhichSide) {
    struct Case {
        bool facing_right;
        double direction;
        const char* expected;
    } cases[] = {
        {true, -1, "kicked_from_front"}, {true, 0, "kicked_from_back"}, {true, 1, "kicked_from_back"},
        {false, -1, "kicked_from_back"}, {false, 0, "kicked_from_front"}, {false, 1, "kicked_from_front"},
    };
    DynamicSoldier* s = settled();
    for (const Case& c : cases) {
        // Leaves the kicked state between rows, since neighbouring rows expect the same parameters
        // and a kick that did nothing would otherwise pass on the old ones.
        s->change_state("stand");
        c.facing_right ? s->faceRight() : s->faceLeft();
        s->kicked(c.direction);
        EXPECT_EQ(params_of(s), dict({{"direction", c.expected}})) << c.facing_right << " " << c.direction;
    }
}

// The comrade at 30 stands nearer than the foe at 40, so the kick must pick by team and not by
// distance alone. The foe faces left, towards the kicker at 0, and is therefore hit from the
// front.
TEST_F(OrderTest, ASoldiersKickKnocksOneEnemyFromTheSideItCameFrom) {
    DynamicSoldier* kicker = spawn(0, "ally");
    DynamicSoldier* victim = spawn(40, "foe", [](DynamicSoldier& d) { d.spawn_facingRight = false; });
    DynamicSoldier* comrade = spawn(30, "ally");
    step(3);
    kicker->velocity.x = 50;
    kicker->event_kick();
    EXPECT_EQ(kicker->velocity.x, 0.0);
    EXPECT_EQ(kicker->pose, "stand");
    // Attached after event_kick() has returned, so the one kick_done counted must come during the
    // following frames.
    SignalRecorder done(kicker, "kick_done");
    step(40);
    EXPECT_EQ(state_of(victim), "kicked");
    EXPECT_EQ(params_of(victim), dict({{"direction", "kicked_from_front"}}));
    EXPECT_NE(state_of(comrade), "kicked");
    EXPECT_EQ(done.count(), 1u);
}

TEST_F(OrderTest, AGuardPostListsItselfWhileInTheLevelAndPostsItsDoer) {
    Post* post = post_at(700);
    step();
    EXPECT_EQ(Units::existing(units()->posts), std::vector<Node*>{post});
    DynamicSoldier* s = settled();
    // Doing an errand that is a guard post drops it and gives the post order in its place: alert,
    // then a move that ends in to_post.
    s->task = post;
    s->do_task();
    EXPECT_FALSE(s->task.is_valid());
    EXPECT_EQ(s->context, "alert");
    EXPECT_EQ(state_of(s), "context_move");
    EXPECT_NEAR(target_of(s), 700, 200);
    EXPECT_EQ(params_of(s).get("on_arrive", Variant("")).as_string(), "to_post");
    post->queue_free();
    step();
    // Reads the list itself and not through Units::existing, so the post's entry must really be
    // gone.
    EXPECT_TRUE(units()->posts.empty());
}

TEST_F(OrderTest, WithoutAGivenPostTheNearestIsTakenAndWithNoneTheErrandIsOnlyDropped) {
    DynamicSoldier* s = settled();
    // A patrol stop is no guard post, so post() finds nowhere to go: it drops the errand and
    // leaves state and context as they were.
    PatrolNode* stop = stop_at(100);
    s->task = stop;
    s->post();
    EXPECT_FALSE(s->task.is_valid());
    EXPECT_EQ(state_of(s), "stand");
    EXPECT_EQ(s->context, "guard");

    // The far post is added first, so taking the first in the list instead of the nearest would
    // fail.
    post_at(-1500);
    post_at(600);
    step();
    s->post();
    EXPECT_NEAR(target_of(s), 600, 200);
}

TEST_F(OrderTest, APatrolGoesStopByStopAndEndsOrLoops) {
    PatrolNode* last = stop_at(-300);
    PatrolNode* middle = stop_at(-200, last);
    PatrolNode* first = stop_at(-100, middle);
    DynamicSoldier* s = settled();
    s->task = first;
    // Each do_task() starts from walk, so a change to decide_context can be told from no change.
    // With a next stop the errand moves on and the soldier decides again; at the last stop both
    // errand and state stay.
    s->change_state("walk");
    s->do_task();
    EXPECT_EQ(s->task.get(), middle);
    EXPECT_EQ(state_of(s), "decide_context");
    step(2);
    EXPECT_EQ(state_of(s), "approach_task");

    s->task = last;
    s->change_state("walk");
    s->do_task();
    EXPECT_EQ(s->task.get(), last) << "the route ends here";
    EXPECT_EQ(state_of(s), "walk");

    last->next_node = first;
    s->do_task();
    EXPECT_EQ(s->task.get(), first) << "a route back to its start loops";

    s->task.reset();
    s->change_state("walk");
    s->do_task();
    EXPECT_EQ(state_of(s), "decide_context") << "no errand: decide again";
}

TEST_F(OrderTest, AnErrandIsInReachWithinAHundredUnits) {
    DynamicSoldier* s = settled();
    EXPECT_FALSE(s->should_task());
    PatrolNode* stop = stop_at(0);
    s->task = stop;
    // Placed relative to the soldier, wherever it has settled. The limit is inclusive and holds on
    // both sides: 100 to the right is in reach, 101 to the left is not.
    stop->set_global_position(s->get_global_position() + Vector2(100, 0));
    EXPECT_TRUE(s->should_task());
    stop->set_global_position(s->get_global_position() + Vector2(-101, 0));
    EXPECT_FALSE(s->should_task());
}

TEST_F(OrderTest, ABroadcastReachesTheSquadAroundButNotTheCaller) {
    DynamicSoldier* caller = spawn(0, "ally");
    DynamicSoldier* near = spawn(300, "ally");
    DynamicSoldier* far = spawn(2000, "ally");
    // As far from the caller as `near` but on the other side, so it can be left out by team alone.
    DynamicSoldier* foe = spawn(-300, "foe");
    step(3);
    // The array holds the arguments for the named method. The contexts are read without a step, so
    // the call must reach the squad at once.
    caller->broadcast("change_context", Array{"alert"});
    EXPECT_EQ(caller->context, "guard");
    EXPECT_EQ(near->context, "alert");
    EXPECT_EQ(far->context, "guard");
    EXPECT_EQ(foe->context, "guard");
}

}  // namespace
}  // namespace game::testing

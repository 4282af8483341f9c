// The triggers and helpers that scenes are wired from: the stay trigger, the trigger block and its
// block, the platform switch, the touch trigger and its bob, the garbage collector and the
// station set piece of the rail line.

#include <cmath>

#include "engine/core/rng.h"
#include "engine/physics/character_body_2d.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/timer.h"
#include "engine/ui/control.h"
#include "game/elements/block.h"
#include "game/elements/collide_remove.h"
#include "game/elements/garbage_collector.h"
#include "game/elements/platformable.h"
#include "game/elements/rigid_weapon.h"
#include "game/elements/stay_detect.h"
#include "game/elements/train_station_aftermath.h"
#include "game/elements/trigger_block.h"
#include "game/tests/train_stand_in.h"
#include "game/tests/triggers.h"
#include "game/ui/interact.h"
#include "tests/game/elements/trigger_fixture.h"

namespace game::testing {

// The chunk tests use Walker as well. It is registered under a class name here, in a source file
// and outside the unnamed namespace.
REGISTER_CLASS(Walker, "tests/walker")

namespace {

using engine::Node;
using engine::Vector2;

// Triggers are placed at the origin unless a test says otherwise, so a body put here is within
// them.
constexpr Vector2 INSIDE{0, 0};

// Blocks and touch triggers both keep their collision shape under the name "col".
engine::CollisionShape2D* col_of(Node* node) { return node->get_node_as<engine::CollisionShape2D>("col"); }

// ---------------------------------------------------------------- stay trigger

class StayTest : public TriggerTest {
protected:
    // With equal bounds the drawn wait is exactly 5 seconds, which lets most tests simply run 5.1.
    // The settings are made before the trigger is added to the tree.
    StayDetect* stay(double min_timer = 5.0, double max_timer = 5.0) {
        auto* made = dynamic_cast<StayDetect*>(engine::instantiate_scene("elements/stay_detect"));
        made->do_what = "rest";
        made->min_timer = min_timer;
        made->max_timer = max_timer;
        return add(shaped(made));
    }
    static engine::Timer* counter(StayDetect* area) { return area->get_node_as<engine::Timer>("stay_counter"); }
    /// Walks `body` in and runs until its stay trigger has started waiting.
    void enter(StayDetect* area, Walker* body) {
        // The body is placed and stepped one frame at a time, so the timer is seen in the very
        // frame it starts and its time left is still the whole wait. The loop gives up after five
        // frames if the trigger ignores the body.
        body->position = INSIDE;
        for (int i = 0; i < 5 && counter(area)->is_stopped(); ++i)
            step();
    }
};

TEST_F(StayTest, OnlyThePlayerNamedSoInItsGroupIsWaitedFor) {
    struct Case {
        const char* name;
        bool in_group;
        int rests;
    };
    // The name and the group are both required: the second body has only the group and the third
    // only the name.
    const Case cases[] = {{"player", true, 1}, {"walker", true, 0}, {"player", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.in_group ? " in the group" : " outside the group"));
        StayDetect* area = stay();
        Walker* body = walker(c.name, c.in_group);
        walk(body, INSIDE);
        step_seconds(5.1);
        EXPECT_EQ(body->rests, c.rests);
        area->queue_free();
        body->queue_free();
        step();
    }
}

TEST_F(StayTest, TheCallComesAtTheDrawnWaitOnlyIfThePlayerStayed) {
    StayDetect* area = stay(2.0, 6.0);
    Walker* body = walker("player", true);
    std::vector<double> waits;
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        engine::rng().seed(seed);
        enter(area, body);
        const double wait = counter(area)->get_time_left();
        waits.push_back(wait);
        EXPECT_GE(wait, 2.0);
        EXPECT_LE(wait, 6.0);
        // The wait is rounded up to whole frames: 2.51 seconds are 150.6 frames, so the call comes
        // in the 151st. The small subtraction keeps a rounding error just above a whole number
        // from adding a frame.
        const int frames = int(std::ceil(wait * 60.0 - 1e-9));
        step(frames - 1);
        // One frame before the wait is out only the earlier rounds have been counted; the single
        // step that follows brings this round's call.
        EXPECT_EQ(body->rests, int(waits.size()) - 1);
        step();
        EXPECT_EQ(body->rests, int(waits.size()));
        // The body has to leave, or the next round would have no new entry to start the timer.
        walk(body, FAR_AWAY);
    }
    EXPECT_NE(waits.front(), waits.back());

    // Gone before the wait is out: nothing.
    enter(area, body);
    walk(body, FAR_AWAY);
    // This is longer than the largest wait of 6 seconds, so a timer still running would have fired
    // by now.
    step_seconds(6.1);
    EXPECT_EQ(body->rests, 5);
}

TEST_F(StayTest, EnteringAgainRestartsTheWait) {
    stay();
    Walker* body = walker("player", true);
    walk(body, INSIDE);
    step_seconds(3);
    walk(body, FAR_AWAY);
    walk(body, INSIDE);
    // Counted from the first entry this is already more than 3 + 4.5 = 7.5 seconds, past the 5
    // second wait, yet nothing has been called. From the second entry it is 4.5, and the 0.6 that
    // follows passes 5.
    step_seconds(4.5);
    EXPECT_EQ(body->rests, 0);
    step_seconds(0.6);
    EXPECT_EQ(body->rests, 1);
}

TEST_F(StayTest, AStayerFreedOrWithoutTheMethodIsForgottenQuietly) {
    StayDetect* area = stay();
    Walker* body = walker("player", true);
    enter(area, body);
    // He is freed while the timer runs, so when the wait ends there is nobody to call and nothing
    // may be logged. It also frees the name "player" for the next walker.
    body->queue_free();
    step_seconds(5.1);

    area->do_what = "dance";
    Walker* other = walker("player", true);
    enter(area, other);
    step_seconds(5.1);
    // Every node has queue_free, so a check for the method alone would let it through. The walker
    // must still have his parent after the wait.
    area->do_what = "queue_free";  // an engine method is not the scene's to call
    walk(other, FAR_AWAY);
    enter(area, other);
    step_seconds(5.1);
    EXPECT_EQ(other->get_parent(), scene());
    EXPECT_EQ(other->rests, 0);
    EXPECT_TRUE(lines().empty());
}

// ---------------------------------------------------------------- trigger block and block

/// A partner that counts how often it is closed.
class PartnerDouble : public engine::Node {
    GCLASS(PartnerDouble, engine::Node)
public:
    engine::Array calls;
    void change_disabled(bool what) { calls.push_back(what); }
    static void bind(engine::Binder<PartnerDouble>& b) { BIND_METHOD(b, change_disabled); }
};

TEST_F(TriggerTest, ATriggerBlockClosesItsPartnerOnceForThePlayer) {
    struct Case {
        const char* what;
        bool player;
        int shapes;
        bool partner;
        size_t closed;
    };
    const Case cases[] = {
        {"the player walks in", true, 1, true, 1},
        {"the player of three shapes walks in", true, 3, true, 1},
        {"another body walks in", false, 1, true, 0},
        {"no partner", true, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* trigger = shaped(place<TriggerBlock>("elements/trigger_block"));
        // The partner is made even for the case without one, so its list of calls can be read
        // there and must be empty.
        auto* partner = add(new PartnerDouble());
        if (c.partner)
            trigger->partner_block = partner;
        // The name is "player" in each case. What makes "another body" is that it stays outside
        // the group.
        Walker* body = walker("player", c.player, c.shapes);
        // Walking in twice shows that the trigger fires once for good and not once for each entry.
        for (int entry = 0; entry < 2; ++entry) {
            walk(body, INSIDE);
            walk(body, FAR_AWAY);
        }
        EXPECT_EQ(partner->calls.size(), c.closed);
        if (c.closed) {
            // Closing means change_disabled(false): the partner's shape is no longer disabled and
            // so becomes solid.
            EXPECT_EQ(partner->calls[0], engine::Variant(false));
        }
        EXPECT_EQ(trigger->has_fired(), c.closed > 0);
        EXPECT_TRUE(lines().empty());
        for (Node* n : {(Node*)trigger, (Node*)partner, (Node*)body})
            n->queue_free();
        step();
    }
}

TEST_F(TriggerTest, ABlockStartsAsItsSettingSaysAndSwitchesAtTheEndOfTheFrame) {
    for (bool disabled : {true, false}) {
        SCOPED_TRACE(disabled);
        auto* block = dynamic_cast<Block*>(engine::instantiate_scene("elements/block"));
        block->default_disabled = disabled;
        add(block);
        step();
        EXPECT_EQ(col_of(block)->is_disabled(), disabled);
        block->change_disabled(!disabled);
        // The shape still has its old state right after the call, because the switch waits for the
        // end of the frame. Code that needs the new state must let a step pass first.
        EXPECT_EQ(col_of(block)->is_disabled(), disabled);
        step();
        EXPECT_EQ(col_of(block)->is_disabled(), !disabled);
        block->queue_free();
        step();
    }
}

TEST_F(TriggerTest, ABlockClosedByItsTriggerStopsWhatWalksIntoIt) {
    auto* block = place<Block>("elements/block", {200, 0});
    auto* trigger = shaped(place<TriggerBlock>("elements/trigger_block", {400, 0}));
    trigger->partner_block = block;
    step();
    Walker* body = walker("player", true);
    walk(body, {400, 0});
    EXPECT_FALSE(col_of(block)->is_disabled());
    auto* mover = add(new engine::CharacterBody2D());
    mover->set_collision_mask(1);
    mover->add_child(box({20, 20}));
    mover->position = Vector2(300, -20);
    step();
    // Unhindered, this motion would end at 300 - 200 = 100. The mover is held at about 220,
    // against the near side of the block at 200, so the shape is solid in the physics and not just
    // marked as enabled.
    mover->move_and_collide(Vector2(-200, 0));
    EXPECT_NEAR(mover->position.x, 220.0, 1.0);
}

// ---------------------------------------------------------------- platform switch

TEST_F(TriggerTest, APlatformSwitchRemovesItsLedgeOnlyWhenNotPlatformable) {
    for (bool platformable : {true, false}) {
        SCOPED_TRACE(platformable);
        auto* ledge = add(new engine::StaticBody2D());
        auto* kept = dynamic_cast<engine::Node*>(ledge);
        auto* made = dynamic_cast<Platformable*>(engine::instantiate_scene("elements/platformable"));
        made->platformable = platformable;
        made->col_to_remove = ledge;
        // The ledge may be freed by the switch, so the clean-up below goes through this handle
        // instead of the pointer.
        engine::Handle<Node> handle(kept);
        add(made);
        step();
        EXPECT_EQ(bool(handle), platformable);
        made->queue_free();
        if (handle)
            handle->queue_free();
        step();
    }
    // A switch told to remove a ledge but given none must do nothing, and must not log a line
    // about it.
    auto* without = dynamic_cast<Platformable*>(engine::instantiate_scene("elements/platformable"));
    without->platformable = false;
    add(without);
    step();
    EXPECT_TRUE(lines().empty());
}

// ---------------------------------------------------------------- touch trigger

class TouchTest : public TriggerTest {
protected:
    // Empty lists set no condition. The settings are made before the trigger enters the tree, as
    // its picture and scales are taken when it starts.
    CollideRemove* touch(bool remove, engine::Array groups = {}, engine::Array methods = {},
                         engine::Array members = {}) {
        auto* made = dynamic_cast<CollideRemove*>(engine::instantiate_scene("elements/collide_remove"));
        made->remove_on_collide = remove;
        made->group_conditions = groups;
        made->method_conditions = methods;
        made->property_conditions = members;
        return add(made);
    }
    RigidWeapon* dropped_weapon() {
        auto* weapon = dynamic_cast<RigidWeapon*>(engine::instantiate_scene("elements/rigid_weapon"));
        weapon->type = "long";
        weapon->weapon_name = "krag";
        // It starts out of reach, so it touches the trigger only when the test walks it in.
        weapon->position = FAR_AWAY;
        return add(weapon);
    }
};

TEST_F(TouchTest, FiresOnlyForWhatMeetsEveryCondition) {
    enum Toucher { PLAYER, WEAPON, TRAIN, PLAYER_AREA };
    const engine::Array player_says{"player"}, say{"say"}, fuel{"fuel"};
    struct Case {
        const char* what;
        Toucher toucher;
        engine::Array groups, methods, members;
        bool fires;
    };
    // Every condition given has to hold: the player is in "player" but not in "soldier", so asking
    // for both turns him away. With no conditions even a dropped weapon fires the trigger, and
    // "fuel" is met by the train alone.
    const Case cases[] = {
        {"the player, in the group and speaking", PLAYER, player_says, say, {}, true},
        {"a dropped weapon", WEAPON, player_says, say, {}, false},
        {"a dropped weapon, no conditions", WEAPON, {}, {}, {}, true},
        {"a train with fuel", TRAIN, {}, {}, fuel, true},
        {"the player has no fuel", PLAYER, {}, {}, fuel, false},
        {"the player lacks a group", PLAYER, engine::Array{"player", "soldier"}, {}, {}, false},
        {"an area of the player", PLAYER_AREA, player_says, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removal is off, so what is counted depends on the conditions and the trigger is still
        // there to be freed afterwards.
        CollideRemove* trigger = touch(false, c.groups, c.methods, c.members);
        SignalRecorder collided(trigger, "collided");
        engine::Node2D* toucher = nullptr;
        switch (c.toucher) {
            case PLAYER: toucher = walker("player", true); break;
            case WEAPON: toucher = dropped_weapon(); break;
            case TRAIN: {
                auto* train = walker<TrainStandIn>("train", false);
                toucher = train;
                break;
            }
            case PLAYER_AREA: {
                // An area can set the trigger off as well as a body, provided it lies on a layer
                // the trigger watches and meets the conditions.
                auto* area = add(new engine::Area2D());
                area->set_collision_layer(PEOPLE_BODY_LAYER);
                area->add_child(box({10, 10}));
                area->add_to_group("player");
                area->position = FAR_AWAY;
                toucher = area;
                break;
            }
        }
        step();
        walk(toucher, INSIDE);
        EXPECT_EQ(collided.count(), c.fires ? 1u : 0u);
        trigger->queue_free();
        toucher->queue_free();
        step();
    }
}

TEST_F(TouchTest, WithRemovalItFiresOnceAndIsGoneWithoutItOncePerShapeOnEveryEntry) {
    struct Case {
        bool remove;
        int shapes;
        size_t fired;
    };
    // A trigger that stays fires for each shape on each entry: 3 shapes * 2 entries = 6. One that
    // removes itself fires once even when three shapes touch it together.
    for (const Case& c : {Case{true, 1, 1}, Case{true, 3, 1}, Case{false, 1, 2}, Case{false, 3, 6}}) {
        SCOPED_TRACE(std::to_string(c.shapes) + (c.remove ? " shapes, removed" : " shapes, kept"));
        CollideRemove* trigger = touch(c.remove);
        // With removal the trigger is already gone after the first entry, so from there on only
        // the handle may tell whether it can be used.
        engine::Handle<Node> alive(trigger);
        SignalRecorder collided(trigger, "collided");
        Walker* body = walker("player", true, c.shapes);
        for (int entry = 0; entry < 2; ++entry) {
            walk(body, INSIDE);
            walk(body, FAR_AWAY);
        }
        EXPECT_EQ(collided.count(), c.fired);
        EXPECT_EQ(bool(alive), !c.remove);
        if (alive)
            alive->queue_free();
        body->queue_free();
        step();
    }
}

TEST_F(TouchTest, TakesItsPictureAndScalesAsItStarts) {
    auto* made = dynamic_cast<CollideRemove*>(engine::instantiate_scene("elements/collide_remove"));
    made->sprite_path = "sprites/item_icon_bandage";
    made->sprite_scale = 1.5;
    made->collision_scale = 2.0;
    add(made);
    auto* sprite = made->get_node_as<engine::Sprite2D>("sprite");
    EXPECT_EQ(sprite->get_texture(), "sprites/item_icon_bandage");
    EXPECT_EQ(sprite->scale, Vector2(1.5, 1.5));
    EXPECT_EQ(col_of(made)->scale, Vector2(2, 2));
    // A trigger given no picture or scale of its own shows the plain square at six times its size.
    CollideRemove* plain = touch(true);
    EXPECT_EQ(plain->get_node_as<engine::Sprite2D>("sprite")->get_texture(), "sprites/square");
    EXPECT_EQ(plain->get_node_as<engine::Sprite2D>("sprite")->scale, Vector2(6, 6));
}

TEST_F(TouchTest, ThePictureBobsAlongOneLineWhileTheShapeStays) {
    struct Case {
        double speed, height, width;
        Vector2 at[4];  // at 0, 0.5, 1 and 1.5 s
    };
    // The speed is a period in seconds. With a period of 2 the picture is at its full offset after
    // 0.5 s, back at the middle after 1 and at the opposite end after 1.5. Width and height share
    // one phase, so (4, 10) and (-4, -10) lie on a straight line. A period of zero or less means
    // no movement, which also avoids dividing by it.
    const Case cases[] = {
        {2.0, 10.0, 0.0, {{0, 0}, {0, 10}, {0, 0}, {0, -10}}},
        {2.0, 10.0, 4.0, {{0, 0}, {4, 10}, {0, 0}, {-4, -10}}},
        {0.0, 10.0, 4.0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},   // no period: no bob
        {-1.0, 10.0, 4.0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        auto* made = dynamic_cast<CollideRemove*>(engine::instantiate_scene("elements/collide_remove"));
        made->floating = true;
        made->float_speed = c.speed;
        made->float_height = c.height;
        made->float_width = c.width;
        add(made);
        auto* sprite = made->get_node_as<engine::Sprite2D>("sprite");
        // The check comes before the step, so the first one reads time 0 and each further one 30
        // frames, or half a second, later.
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(sprite->offset.x, c.at[i].x, 1e-6) << i;
            EXPECT_NEAR(sprite->offset.y, c.at[i].y, 1e-6) << i;
            // Only the offset of the sprite moves. The area that can be touched stays where it was
            // placed.
            EXPECT_EQ(col_of(made)->position, Vector2()) << i;
            step(30);
        }
        made->queue_free();
        step();
    }
}

// ---------------------------------------------------------------- garbage collector

TEST_F(TriggerTest, TheCollectorFreesWhatLiesTooFarBehindItsPointZero) {
    auto* collector = place<GarbageCollector>("elements/garbage_collector");
    // Point zero stands at 900, so the limit is 900 - 500 = 400. The node at 300 is freed and the
    // one exactly at 400 stays.
    collector->range = 500;
    auto* zero = add(new engine::Node2D());
    zero->position = Vector2(900, 0);
    collector->point_zero = zero;
    auto at = [this](double x) {
        auto* n = add(new engine::Node2D());
        n->position = Vector2(x, 0);
        return engine::Handle<Node>(n);
    };
    const engine::Handle<Node> behind = at(300), at_the_edge = at(400), excepted = at(-2000), chunk = at(-3000);
    // Membership of "chunks" alone keeps this node, though it lies at -3000, far behind the limit.
    chunk->add_to_group("chunks");
    collector->except = engine::Array{excepted.get()};
    // A control is not a Node2D but has a position on the screen plane too, so it is measured and
    // freed like one. A plain node and a canvas layer have no such position and stay.
    auto* control = add(new engine::Control());
    control->set_global_position(Vector2(100, 0));
    const engine::Handle<Node> far_control(control);
    const engine::Handle<Node> plain(add(new Node()));
    const engine::Handle<Node> layer(add(new engine::CanvasLayer()));
    auto* holder = add(new Node());
    // The collector looks at the scene's direct children only. This node is far behind the limit
    // but hangs below a plain node, so it is not reached.
    auto* nested = add(new engine::Node2D(), holder);
    nested->position = Vector2(-5000, 0);
    const engine::Handle<Node> nested_far(nested);

    collector->clean();
    step();
    EXPECT_FALSE(behind);
    EXPECT_FALSE(far_control);
    EXPECT_TRUE(at_the_edge);
    EXPECT_TRUE(excepted);
    EXPECT_TRUE(chunk);
    EXPECT_TRUE(plain);
    EXPECT_TRUE(layer);
    EXPECT_TRUE(nested_far);
    EXPECT_EQ(zero->get_parent(), scene());
    EXPECT_TRUE(lines().empty());
}

TEST_F(TriggerTest, TheCollectorWithoutPointZeroFreesNothingWithOneLine) {
    for (bool freed_zero : {false, true}) {
        SCOPED_TRACE(freed_zero ? "point_zero freed" : "point_zero unset");
        auto* collector = place<GarbageCollector>("elements/garbage_collector");
        // With a range of 0 the node at minus a million would certainly go if any point were taken
        // as zero, the origin included.
        collector->range = 0;
        if (freed_zero) {
            auto* zero = add(new engine::Node2D());
            collector->point_zero = zero;
            // The collector still refers to this node when it is freed. It must notice that and
            // treat the point as unset, which is why both cases expect the same line.
            zero->queue_free();
            step();
        }
        auto* far = add(new engine::Node2D());
        far->position = Vector2(-1e6, 0);
        const engine::Handle<Node> kept(far);
        // Earlier lines are dropped so that the comparison below covers just what clean() writes.
        clear_lines();
        collector->clean();
        step();
        EXPECT_TRUE(kept);
        EXPECT_EQ(lines(), std::vector<std::string>{"WARNING: garbage_collector: no point_zero to measure from; "
                                                    "nothing cleaned"});
        collector->queue_free();
        far->queue_free();
        step();
    }
}

// ---------------------------------------------------------------- station set piece

class StationTest : public TriggerTest {
protected:
    Triggers* mission = nullptr;
    TrainStationAftermath* station = nullptr;

    void SetUp() override {
        TriggerTest::SetUp();
        mission = add(new Triggers());
        // The station is placed under the mission, whose counters record what the station reports.
        station = place<TrainStationAftermath>("elements/train_station_aftermath", {}, mission);
        step();
    }
    /// A train stand-in named "train" on the terrain layer, under a holder of its own.
    TrainStandIn* train() {
        // The detectors go by the name "train". With a holder for each, two trains can both bear
        // it without being siblings.
        auto* holder = add(new engine::Node2D());
        auto* t = walker<TrainStandIn>("train", false, 2, holder);
        t->set_collision_layer(1);
        return t;
    }
    Vector2 at(const char* detector) {
        return station->get_node_as<engine::Node2D>(detector)->get_global_position();
    }
};

TEST_F(StationTest, TwoTrainsAtOnceLockOneBoilerAndEnterTheStationOnce) {
    TrainStandIn* first = train();
    TrainStandIn* second = train();
    // Both positions are read up front, because each detector is removed once it has done its work
    // and could not be asked afterwards.
    const Vector2 lock = at("special_detector"), platform = at("station_enter");
    first->position = second->position = lock;
    step(2);
    // The trains arrive in the same step, so the detector sees both before it is gone. Exactly one
    // may lose its fire; which of them it is does not matter, and the lines below work that out.
    EXPECT_EQ(int(!first->canBurn) + int(!second->canBurn), 1);
    TrainStandIn* locked = first->canBurn ? second : first;
    EXPECT_EQ(locked->fuel, 0.0);
    EXPECT_EQ((locked == first ? second : first)->fuel, 100.0);
    EXPECT_EQ(station->get_node_or_null("special_detector"), nullptr);

    first->position = second->position = platform;
    step(2);
    EXPECT_EQ(mission->stations_entered, 1);
    EXPECT_EQ(station->get_node_or_null("station_enter"), nullptr);
    // Leaving and coming back must not count again. Merely passing through the station does not
    // end the journey either.
    first->position = second->position = FAR_AWAY;
    step(2);
    first->position = second->position = platform;
    step(2);
    EXPECT_EQ(mission->stations_entered, 1);
    EXPECT_EQ(mission->endgames, 0);
}

TEST_F(StationTest, OnlyABodyNamedTrainCountsAndThePointEndsTheJourney) {
    Walker* cart = walker("cart", false, 1);
    // The cart shares the trains' collision layer, so it differs from them by its name, and both
    // detectors must survive it.
    cart->set_collision_layer(1);
    walk(cart, at("special_detector"));
    walk(cart, at("station_enter"));
    EXPECT_EQ(mission->stations_entered, 0);
    EXPECT_NE(station->get_node_or_null("special_detector"), nullptr);
    EXPECT_NE(station->get_node_or_null("station_enter"), nullptr);

    Interact* prompt = interact_prompt_of(station->get_node_or_null("dynamic_interact"));
    ASSERT_NE(prompt, nullptr);
    // The prompt is not used up by the first press: each interaction reaches the mission, hence
    // two endgames.
    prompt->interact();
    prompt->interact();
    EXPECT_EQ(mission->endgames, 2);
}

}  // namespace
}  // namespace game::testing

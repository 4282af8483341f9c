// What a pause stops: the world as a whole, and the engine's work of every node set to "stop";
// what it does not: nodes set to "process", tree timers and waits made with the default.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "engine/audio/audio_server.h"
#include "engine/audio/audio_stream_player.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/physics_server.h"
#include "engine/physics/ray_cast_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/physics/static_body_2d.h"
#include "engine/render/animated_sprite_2d.h"
#include "engine/render/cpu_particles_2d.h"
#include "engine/scene/animation_player.h"
#include "engine/scene/scene_tree_timer.h"
#include "engine/scene/task.h"
#include "engine/scene/timer.h"
#include "engine/scene/tween.h"
#include "tests/harness/test_tree.h"

namespace engine {
namespace {

using testing::SignalRecorder;
using testing::TestTree;

// The shape comes back without a parent; the caller's add_child is what ties it to a node.
CollisionShape2D* box(Vector2 size) {
    auto* s = new CollisionShape2D();
    s->size = size;
    return s;
}

// The position is relative to holder and is set before add_child, so the body never stands under
// holder anywhere but at its starting point.
RigidBody2D* falling_body(Node* holder, Vector2 at) {
    auto* body = new RigidBody2D();
    body->position = at;
    body->add_child(box({10, 10}));
    holder->add_child(body);
    return body;
}

// Readings are compared as text, so a change smaller than the sixth decimal counts as no change.
// snprintf cuts a longer number to the buffer instead of running past it.
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", v);
    return text;
}

// A script that notes when its wait is over.
class Sleeper : public Node {
public:
    bool woke = false;
    // The call runs to the co_await and returns; make drops the Task, so the wait has to go on
    // without anyone holding it. 0.25 s is about 15 steps, so a wait that runs is over well inside
    // the 29 steps between the two readings.
    Task sleep(bool process_always) {
        co_await wait(this, 0.25, process_always);
        woke = true;
    }
};

using Reading = std::function<std::string()>;

class Pause : public TestTree {
protected:
    // The server is built on the tree, so the tree has to exist first; TearDown undoes the two in
    // the opposite order.
    void SetUp() override {
        TestTree::SetUp();
        audio = std::make_unique<AudioServer>(tree(), true);
    }
    void TearDown() override {
        audio.reset();
        TestTree::TearDown();
    }
    std::unique_ptr<AudioServer> audio;

    // The kinds, each built under `holder` (which carries the pause mode), read as text that
    // changes whenever the kind advances.
    Reading make(const std::string& kind, Node2D* holder) {
        // Position and speed are both read, so either one changing during a pause would show.
        if (kind == "body") {
            RigidBody2D* body = falling_body(holder, {});
            return [body] { return number(body->position.y) + " " + number(body->get_linear_velocity().y); };
        }
        // Taking the sizes as half extents, the area's top edge is at 100 - 120 = -20 and the
        // body's lower edge at -60 + 10 = -50. Falling 30 units at 980 per second squared takes
        // about 0.25 s, so the entry comes after the first reading and before the second.
        if (kind == "area") {  // a body falls into it after a quarter of a second
            auto* area = new Area2D();
            area->position = {0, 100};
            area->add_child(box({40, 120}));
            holder->add_child(area);
            falling_body(holder, {0, -60});
            // The reading is stored in a std::function, which must be copyable, so the recorder is
            // held by a shared_ptr that all copies share and that outlives this call.
            auto entries = std::make_shared<SignalRecorder>(area, "body_entered");
            return [entries] { return std::to_string(entries->count()); };
        }
        // The body starts 100 below the ray's origin and falls about 130 units in the 31 steps of
        // a run, so it stays within the ray's 400 and the hit point moves without being lost.
        if (kind == "ray cast") {
            auto* ray = new RayCast2D();
            ray->target_position = {0, 400};
            holder->add_child(ray);
            falling_body(holder, {0, 100});
            return [ray] { return ray->is_colliding() ? number(ray->get_collision_point().y) : "none"; };
        }
        if (kind == "ray query") {  // asked of the world directly, by whoever runs
            falling_body(holder, {0, 100});
            // The start is copied here, so the query depends on no node; its answer can change
            // only if the body in the world moves.
            const Vector2 from = holder->position;
            return [this, from] {
                const auto hit = PhysicsServer::of(&tree()).world().intersect_ray(from, from + Vector2(0, 400), 0xFFFFFFFFu);
                return hit ? number(hit->point.y) : "none";
            };
        }
        if (kind == "tween") {
            auto* moved = new Node2D();
            holder->add_child(moved);
            // The tween lasts 1 s and a run about half of that, so the value is still on its way
            // at the second reading. The animation below is timed in the same way.
            moved->create_tween()->tween_property(moved, "position:x", 100.0, 1.0);
            return [moved] { return number(moved->position.x); };
        }
        if (kind == "animation") {
            auto* moved = new Node2D();
            // The track finds its target by this name, so name and path must agree.
            moved->set_name("moved");
            holder->add_child(moved);
            auto* player = new AnimationPlayer();
            holder->add_child(player);
            player->add_animation({"slide", 1.0, false,
                                   {{AnimationTrack::VALUE, "moved:position:x", true, {{0, 0.0}, {1.0, 100.0}}}}});
            player->play("slide");
            return [moved] { return number(moved->position.x); };
        }
        if (kind == "animated sprite") {
            auto* sprite = new AnimatedSprite2D();
            // At 10 frames a second the first reading, about 0.03 s in, gives frame 0; the second,
            // about 0.52 s in, is five frames on, and 5 mod 3 = 2. A span of 0.3 s would bring the
            // loop back to the frame it began with and look like a standstill.
            sprite->set_sprite_frames_data(
                Dictionary{{"spin", Dictionary{{"frames", Array{"white", "disc", "circle"}}, {"fps", 10}, {"loop", true}}}});
            holder->add_child(sprite);
            sprite->play("spin");
            return [sprite] { return std::to_string(sprite->get_frame()); };
        }
        if (kind == "particles") {
            auto* sparks = new CPUParticles2D();
            holder->add_child(sparks);
            // The count shows an advance only while it is still changing, not once as many sparks
            // die as are born.
            return [sparks] { return std::to_string(sparks->get_live_count()); };
        }
        if (kind == "sound") {
            auto* sound = new AudioStreamPlayer();
            sound->stream = "noise:5";
            holder->add_child(sound);
            sound->play(0.0);
            return [sound] { return number(sound->get_playback_position()); };
        }
        if (kind == "timer") {
            auto* timer = new Timer();
            holder->add_child(timer);
            timer->start(10.0);
            return [timer] { return number(timer->get_time_left()); };
        }
        // This timer belongs to the tree and not to holder, so holder's pause mode has no say in
        // it; only the flag passed here decides.
        if (kind == "tree timer" || kind == "tree timer not while paused") {
            auto timer = tree().create_timer(10.0, kind == "tree timer");
            return [timer] { return number(timer->get_time_left()); };
        }
        // Any kind not matched above ends up here, so a misspelt name in the table would be tested
        // as a wait that a pause stops.
        auto* sleeper = new Sleeper();
        holder->add_child(sleeper);
        sleeper->sleep(kind == "default wait");
        return [sleeper] { return sleeper->woke ? "woke" : "asleep"; };
    }
};

TEST_F(Pause, WhatAdvancesWhilePausedByKindAndPauseMode) {
    struct Row {
        const char* kind;
        bool running, paused_stop, paused_process;  // whether it advances over half a second
    } rows[] = {
        // kind                            running  paused: "stop"  "process"
        {"body",                           true,    false,          false},
        {"area",                           true,    false,          false},
        {"ray cast",                       true,    false,          false},
        {"ray query",                      true,    false,          false},
        {"tween",                          true,    false,          true},
        {"animation",                      true,    false,          true},
        {"animated sprite",                true,    false,          true},
        {"particles",                      true,    false,          true},
        {"timer",                          true,    false,          true},
        {"sound",                          true,    true,           true},
        {"tree timer",                     true,    true,           true},
        {"tree timer not while paused",    true,    false,          false},
        {"default wait",                   true,    true,           true},
        {"wait not while paused",          true,    false,          false},
    };
    int place = 0;
    for (const Row& row : rows) {
        // Each kind runs three times, each time on a newly built holder, so no run inherits the
        // progress of the one before.
        for (const auto& [paused, mode, advances] : {std::tuple{false, "stop", row.running},
                                                     std::tuple{true, "stop", row.paused_stop},
                                                     std::tuple{true, "process", row.paused_process}}) {
            SCOPED_TRACE(std::string(row.kind) + (paused ? ", paused, " : ", running, ") + mode);
            auto* holder = add(new Node2D());
            holder->position = {1000.0 * ++place, 0};  // far from the others
            // The mode is set before make adds the children, so they are under it from their first
            // step.
            holder->set_pause_mode(mode);
            const Reading read = make(row.kind, holder);
            step();  // under way: stepped, started
            tree().paused = paused;
            step();  // a ray cast while paused sees where the last world step left things
            const std::string before = read();
            // 29 steps are about 0.48 s, long enough for the 0.25 s waits and the fall into the
            // area.
            step(29);
            EXPECT_EQ(read() != before, advances) << "before " << before << ", after " << read();
            // The pause is lifted before the step that frees holder, so the next run builds and
            // starts in a running tree.
            tree().paused = false;
            holder->queue_free();
            step();
        }
    }
}

TEST_F(Pause, AFallingBodyGoesOnWithTheSpeedItHad) {
    RigidBody2D* body = falling_body(scene(), {});
    step(20);
    const Vector2 at = body->position, speed = body->get_linear_velocity();
    // Twenty steps of 980 / 60 give about 327, so the comparisons below are made on a body in full
    // fall and not on one at rest.
    ASSERT_GT(speed.y, 100.0);
    tree().paused = true;
    step(180);
    // Exact equality is meant: nothing may touch these values during the 180 paused steps.
    EXPECT_EQ(body->position, at);
    EXPECT_EQ(body->get_linear_velocity(), speed);
    tree().paused = false;
    step();  // one step on from where it stood: no catch-up for the pause
    // One step adds about 16.3 to the speed. Catching up on the 3 s of pause would add about 2940
    // and fall far outside the tolerance.
    EXPECT_NEAR(body->get_linear_velocity().y, speed.y + 980.0 / 60, 1.0);
    EXPECT_NEAR(body->position.y - at.y, body->get_linear_velocity().y / 60, 1.0);
}

TEST_F(Pause, AnOverlapBegunWhilePausedIsReportedOnceAfterResume) {
    auto* area = add(new Area2D());
    area->add_child(box({40, 40}));
    SignalRecorder entered(area, "body_entered");
    step(2);
    tree().paused = true;
    auto* body = new StaticBody2D();
    // Area and body both stand at the origin, so they overlap from the moment the body is added.
    body->add_child(box({10, 10}));
    add(body);
    EXPECT_TRUE(area->overlaps_body(body)) << "a question asked now sees the world as it is";
    step(60);
    EXPECT_EQ(entered.count(), 0u);
    tree().paused = false;
    step();  // the first world step finds it
    // The step that finds the overlap does not yet report it; the signal is due at the start of
    // the step after.
    EXPECT_EQ(entered.count(), 0u);
    step(10);
    // Ten more steps leave room for a second report, so a count of 1 shows that the entry is
    // neither lost nor repeated.
    EXPECT_EQ(entered.count(), 1u);
}

TEST_F(Pause, SignalsFoundBeforeThePauseWaitForIt) {
    auto* area = add(new Area2D());
    area->add_child(box({40, 40}));
    SignalRecorder entered(area, "body_entered");
    auto* body = new StaticBody2D();
    body->add_child(box({10, 10}));
    add(body);
    step();  // the world step finds the entry; it is due at the start of the next step
    tree().paused = true;
    step(30);
    EXPECT_EQ(entered.count(), 0u);
    tree().paused = false;
    // One step is enough here, unlike in the test above, because the entry was found before the
    // pause and only its delivery was held back.
    step();
    EXPECT_EQ(entered.count(), 1u);
}

}  // namespace
}  // namespace engine

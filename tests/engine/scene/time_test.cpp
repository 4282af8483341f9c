/*
 * Checks that timers and coroutine waits end on exact frames, and that pausing or losing a node
 * holds them back or ends them. The tests put nodes in the tree with add, move time on with step
 * and count emissions with a SignalRecorder. One step is a frame of 1/60 s, so an expected frame
 * is the wait in seconds times 60. Waiter supplies the coroutines: its waits are tied to the node
 * itself, and its log shows how far a body got.
 */
#include <gtest/gtest.h>

#include "engine/scene/node2d.h"
#include "engine/scene/scene_tree_timer.h"
#include "engine/scene/task.h"
#include "engine/scene/timer.h"
#include "tests/harness/test_tree.h"

namespace engine {
namespace {

using testing::SignalRecorder;
using testing::TestTree;

class Time : public TestTree {};

TEST_F(Time, TimerFiresOnItsFrameAndRepeatsUnlessOneShot) {
    auto* t = add(new Timer());
    t->wait_time = 0.5;
    SignalRecorder timeout(t, "timeout");
    t->start();
    step(29);
    EXPECT_EQ(timeout.count(), 0u);
    step();
    EXPECT_EQ(timeout.count(), 1u);  // 0.5 s is exactly 30 frames
    step(30);
    EXPECT_EQ(timeout.count(), 2u);
    // Set while the timer is already running: it still fires at frame 90 and then stops, so 60
    // further frames add nothing.
    t->one_shot = true;
    step(30);
    EXPECT_EQ(timeout.count(), 3u);
    EXPECT_TRUE(t->is_stopped());
    step(60);
    EXPECT_EQ(timeout.count(), 3u);
}

TEST_F(Time, AutostartAndPausedTimers) {
    auto* t = new Timer();
    t->wait_time = 0.1;
    t->autostart = true;
    SignalRecorder timeout(t, "timeout");
    // Entering the tree is what starts an autostart timer, so wait_time and autostart are set
    // before this.
    add(t);
    EXPECT_FALSE(t->is_stopped());
    t->paused = true;
    step(20);
    EXPECT_EQ(timeout.count(), 0u);
    // The 20 paused frames took nothing off the time left, which is why a full 6 frames are needed
    // after resuming.
    EXPECT_NEAR(t->get_time_left(), 0.1, 1e-9);
    t->paused = false;
    step(6);
    EXPECT_EQ(timeout.count(), 1u);
}

TEST_F(Time, TimerNodesStopWhileTheTreeIsPaused) {
    auto* t = add(new Timer());
    t->wait_time = 0.1;
    t->start();
    SignalRecorder timeout(t, "timeout");
    tree().paused = true;
    step(30);
    EXPECT_EQ(timeout.count(), 0u);
    // The tree stays paused; only the timer's mode changes. None of the 30 frames before counted,
    // so it fires 6 frames from here.
    t->set_pause_mode("process");
    step(6);
    EXPECT_EQ(timeout.count(), 1u);
}

TEST_F(Time, TreeTimersRunWhilePausedOnlyWhenAsked) {
    auto always = tree().create_timer(0.1);
    // With false the timer stands still while the tree is paused; without the argument it runs on.
    auto pausable = tree().create_timer(0.1, false);
    SignalRecorder a(always.get(), "timeout"), p(pausable.get(), "timeout");
    tree().paused = true;
    step(6);
    EXPECT_EQ(a.count(), 1u);
    EXPECT_EQ(p.count(), 0u);
    tree().paused = false;
    step(6);
    EXPECT_EQ(p.count(), 1u);
    step(30);
    EXPECT_EQ(a.count(), 1u);  // one shot
}

// A script with waits, logging where it got.
class Waiter : public Node {
public:
    // Must be set before a coroutine is started and outlive it, since the bodies write through it
    // unchecked.
    std::vector<std::string>* log = nullptr;
    Object* emitter = nullptr;
    Task run() {
        log->push_back("start");
        co_await wait(this, 0.1);
        log->push_back("waited " + std::to_string(get_tree()->get_frame()));
        co_await next_frame(this);
        log->push_back("next frame " + std::to_string(get_tree()->get_frame()));
        co_await next_physics_frame(this);
        log->push_back("next physics " + std::to_string(get_tree()->get_physics_frame()));
        // Without an emitter the signal stage is skipped and the body goes straight to "end".
        if (emitter) {
            const Array args = co_await signal(this, emitter, "timeout");
            log->push_back("signal " + Variant(args).to_string());
        }
        log->push_back("end");
    }
    Task sub() {
        co_await wait(this, 0.05);
        log->push_back("sub done");
    }
    Task outer() {
        // Resumes in the same frame in which sub ends, with no extra frame in between.
        co_await sub();
        log->push_back("outer done");
    }
    // One wait of the given kind, then a step that needs the tree.
    Task wait_once(std::string kind) {  // by value: the coroutine outlives the call
        if (kind == "frame") co_await next_frame(this);
        if (kind == "physics") co_await next_physics_frame(this);
        // 1/60 s is one frame, so this kind also resumes after a single step, like the two above.
        if (kind == "time") co_await wait(this, 1.0 / 60.0);
        if (kind == "signal") co_await signal(this, emitter, "timeout");
        log->push_back("resumed in frame " + std::to_string(get_tree()->get_frame()));
    }
    Task throws() {
        co_await next_frame(this);
        throw std::runtime_error("boom");
    }
};

TEST_F(Time, CoroutineWaitsResumeInTheirFrames) {
    std::vector<std::string> log;
    auto* w = add(new Waiter());
    auto* t = add(new Timer());
    w->log = &log;
    w->emitter = t;
    w->run();
    // The body runs at once up to its first co_await, so "start" is logged before any step.
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    step(6);
    EXPECT_EQ(log.back(), "waited 6");
    step();
    EXPECT_EQ(log.back(), "next frame 7");
    step();
    EXPECT_EQ(log.back(), "next physics 8");
    // No step follows: the coroutine resumes inside emit_signal and gets the emitted arguments as
    // an array.
    t->emit_signal("timeout", 1, "x");
    EXPECT_EQ(log, (std::vector<std::string>{"start", "waited 6", "next frame 7", "next physics 8",
                                             "signal [1, \"x\"]", "end"}));
}

TEST_F(Time, AWaitWhoseNodeIsGoneNeverResumes) {
    std::vector<std::string> log;
    auto* w = add(new Waiter());
    auto* t = add(new Timer());
    w->log = &log;
    w->emitter = t;
    w->run();
    w->queue_free();
    step(30);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));

    auto* w2 = add(new Waiter());
    w2->log = &log;
    w2->emitter = t;
    w2->run();
    step(8);  // now waiting for the signal
    w2->queue_free();
    step();
    t->emit_signal("timeout");
    // Frames count on from the 30 above: the 0.1 s wait ends in 36, the next frame is 37 and the
    // next physics step 38. That line still being last shows the signal did not resume the freed
    // node's coroutine.
    EXPECT_EQ(log.back(), "next physics 38");
}

// A node taken out of the tree but kept (not freed) is no place to go on from: its wait ends
// without resuming, whatever it waited for.
TEST_F(Time, AWaitWhoseNodeLeftTheTreeNeverResumes) {
    // Never started, so its "timeout" comes only from the emit_signal calls below.
    auto* t = add(new Timer());
    for (const char* kind : {"frame", "physics", "time", "signal"}) {
        SCOPED_TRACE(kind);
        std::vector<std::string> log;
        auto* w = add(new Waiter());
        w->log = &log;
        w->emitter = t;
        w->wait_once(kind);
        w->get_parent()->remove_child(w);
        step();
        t->emit_signal("timeout");
        step();
        EXPECT_TRUE(log.empty());
        // Out of the tree no parent owns the node, so the test deletes it.
        delete w;

        auto* stays = add(new Waiter());  // and one that stays in the tree goes on
        stays->log = &log;
        stays->emitter = t;
        stays->wait_once(kind);
        // The frame, physics and time kinds resume in this step, the signal kind at the emission
        // after it. Each logs one line either way.
        step();
        t->emit_signal("timeout");
        EXPECT_EQ(log.size(), 1u);
        stays->queue_free();
        step();
    }
}

TEST_F(Time, AwaitedTasksResumeTheirCallerOrDieWithIt) {
    std::vector<std::string> log;
    auto* w = add(new Waiter());
    w->log = &log;
    w->outer();
    // 0.05 s is 3 frames.
    step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"sub done", "outer done"}));
    log.clear();
    w->outer();
    // Freed while sub is still waiting: neither sub nor the outer that awaits it may go on.
    w->queue_free();
    step(5);
    EXPECT_TRUE(log.empty());
}

TEST_F(Time, ACoroutineExceptionIsReportedNotThrown) {
    auto* w = add(new Waiter());
    w->throws();
    // The throw happens on resuming, inside a step; it must end up in the printed lines and not
    // leave step.
    step(2);
    EXPECT_TRUE(printed_containing("boom"));
}

}  // namespace
}  // namespace engine

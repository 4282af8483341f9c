// The shape of a frame, as event logs of a fixed scene: what runs before which handler, and when
// the calls that animations and group calls ask for come.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/scene/animation_player.h"
#include "engine/scene/node2d.h"
#include "engine/scene/timer.h"
#include "tests/harness/test_tree.h"

namespace engine {
namespace {

using testing::TestTree;

struct Event {
    uint64_t frame;
    std::string what;
    bool operator==(const Event&) const = default;
};
using Log = std::vector<Event>;

std::ostream& operator<<(std::ostream& os, const Event& e) { return os << "{" << e.frame << ", " << e.what << "}"; }

// Logs its handlers, and the calls made on it, with the frame they came in.
class Logger : public Node2D {
    GCLASS(Logger, Node2D)
public:
    Log* log = nullptr;
    bool log_physics = false;
    std::function<void()> on_frame;  // runs inside the frame handler, after the log line
    void note(const std::string& what) { log->push_back({get_tree()->get_frame(), what}); }
    void key(const std::string& what) {
        auto* player = get_node_as<AnimationPlayer>("../anim");
        char at[32];
        std::snprintf(at, sizeof at, " at %.3f", player ? player->get_current_animation_position() : -1.0);
        note("key " + what + at);
    }
    void _process(double) override {
        note("frame " + get_name());
        if (on_frame) on_frame();
    }
    void _physics_process(double) override {
        if (log_physics) note("physics " + get_name());
    }
    static void bind(Binder<Logger>& b) {
        BIND_METHOD(b, note);
        BIND_METHOD(b, key);
    }
};
REGISTER_CLASS(Logger, "test/frame_logger")

AnimationKey call_key(double t, const std::string& what) {
    return {t, Dictionary{{"method", "key"}, {"args", Array{what}}}};
}

// caller, anim, timer, watcher: the caller comes first in tree order, so anything that reaches the
// log before its handler ran ahead of the handlers.
class FrameOrder : public TestTree {
protected:
    Log log;
    Logger* caller = nullptr;
    Logger* watcher = nullptr;
    AnimationPlayer* anim = nullptr;
    Timer* timer = nullptr;

    void SetUp() override {
        TestTree::SetUp();
        caller = logger("caller");
        anim = add(new AnimationPlayer());
        anim->set_name("anim");
        Animation clip{"clip", 0.5, false, {}};
        clip.tracks.push_back({AnimationTrack::METHOD, "watcher", true, {call_key(0, "start"), call_key(0.5, "end")}});
        anim->add_animation(clip);
        anim->connect("animation_finished", Callable(anim, [this](const Array&) { caller->note("animation_finished"); }));
        anim->connect("animation_started", Callable(anim, [this](const Array&) { caller->note("animation_started"); }));
        timer = add(new Timer());
        timer->wait_time = 0.5;
        timer->connect("timeout", Callable(timer, [this](const Array&) { caller->note("timeout"); }));
        watcher = logger("watcher");
        watcher->add_to_group("members");
    }
    Logger* logger(const std::string& name) {
        auto* l = new Logger();
        l->set_name(name);
        l->log = &log;
        return add(l);
    }
    Log events_in(std::initializer_list<uint64_t> frames) const {
        Log out;
        for (const Event& e : log)
            if (std::find(frames.begin(), frames.end(), e.frame) != frames.end()) out.push_back(e);
        return out;
    }
};

TEST_F(FrameOrder, TimersAnimationsAndGroupCallsAsAnEventLog) {
    timer->start();
    caller->on_frame = [this] {
        if (tree().get_frame() != 2) return;
        anim->play("clip");
        tree().call_group("members", "note", "group call");
        caller->note("caller goes on");
    };
    step(33);
    const Log expected = {
        // played and called in frame 2: the group call waits for the flush; the player has not moved
        {2, "frame caller"}, {2, "animation_started"}, {2, "caller goes on"}, {2, "frame watcher"},
        {2, "group call"},
        // its first advance is the next frame's, before the handlers; the key at 0 runs at the flush
        {3, "frame caller"}, {3, "frame watcher"}, {3, "key start at 0.017"},
        // a 0.5 s timer started before frame 1 runs out in frame 30, ahead of every handler
        {30, "timeout"}, {30, "frame caller"}, {30, "frame watcher"},
        // the end: finished first, then the end key's call, which sees the player at the end
        {32, "animation_finished"}, {32, "frame caller"}, {32, "frame watcher"}, {32, "key end at 0.500"},
    };
    EXPECT_EQ(events_in({2, 3, 30, 32}), expected);
    EXPECT_EQ(events_in({31, 33}), (Log{{31, "frame caller"}, {31, "frame watcher"},  //
                                        {33, "frame caller"}, {33, "frame watcher"}}));
}

TEST_F(FrameOrder, PhysicsTimersAndAnimationsAdvanceBeforeThePhysicsHandlers) {
    timer->process_callback = Timer::TIMER_PROCESS_PHYSICS;
    timer->wait_time = 0.25;
    timer->start();
    anim->process_callback = AnimationPlayer::ANIMATION_PROCESS_PHYSICS;
    anim->get_animation("clip")->length = 0.25;
    anim->get_animation("clip")->tracks[0].keys[1].time = 0.25;
    anim->play("clip");
    caller->log_physics = watcher->log_physics = true;
    step(15);
    const Log expected = {
        {15, "animation_finished"}, {15, "timeout"}, {15, "physics caller"}, {15, "physics watcher"},
        // the physics step's own flush, before the frame
        {15, "key end at 0.250"}, {15, "frame caller"}, {15, "frame watcher"},
    };
    EXPECT_EQ(events_in({15}), expected);
    EXPECT_EQ(events_in({1}).at(2), (Event{1, "key start at 0.017"})) << "played before the first step";
}

TEST_F(FrameOrder, GroupCallsAtOnceWhenAskedAndNeverOnAFreedMember) {
    caller->add_to_group("members");
    add(new Node())->add_to_group("members");  // without the method: passed over in silence
    tree().call_group_flags(SceneTree::GROUP_CALL_REALTIME, "members", "note", "at once");
    EXPECT_EQ(log, (Log{{0, "at once"}, {0, "at once"}})) << "both, in tree order, before the call returns";
    log.clear();
    tree().call_group("members", "note", "deferred");
    logger("late")->add_to_group("members");  // joins after the call: not called
    delete watcher;                           // freed before the flush: skipped
    step();  // the next flush is the first physics step's
    EXPECT_EQ(events_in({1}), (Log{{1, "deferred"}, {1, "frame caller"}, {1, "frame late"}}));
    EXPECT_TRUE(lines().empty());
}

// Rules of ours that a maintainer might take for slips.
class TreeRules : public TestTree {};

class AddsToItsParentWhenReady : public Node {
public:
    void _ready() override {
        auto* sibling = new Node();
        sibling->set_name("added_by_child");
        get_parent()->add_child(sibling);
    }
};

TEST_F(TreeRules, AChildMayAddToItsParentFromItsReady) {
    Node* parent = new Node();
    parent->add_child(new AddsToItsParentWhenReady());
    add(parent);
    Node* added = parent->get_node_or_null("added_by_child");
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->is_node_ready());
    EXPECT_EQ(added->get_index(), 1);
    EXPECT_TRUE(lines().empty());
}

}  // namespace
}  // namespace engine

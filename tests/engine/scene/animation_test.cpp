/*
 * Tests two players. AnimationPlayer runs in a scene tree, where its tracks set properties and
 * call methods on a sibling node; FramePlayer needs no tree and is moved on by hand, reporting
 * through callbacks. Both are driven in steps of 1/60 s, so the expected values follow from
 * counting frames. The recorded calls and events are compared in order, which pins down when
 * something happens as well as whether it does.
 */
#include <gtest/gtest.h>

#include "engine/scene/animation_player.h"
#include "engine/scene/frame_player.h"
#include "engine/scene/node2d.h"
#include "tests/harness/test_tree.h"

namespace engine {
namespace {

using testing::SignalRecorder;
using testing::TestTree;

// Records the method-track calls it gets, with the frame they came in.
class Target : public Node2D {
    GCLASS(Target, Node2D)
public:
    std::vector<std::string> calls;
    // An entry joins name, number and tree frame: hit("a", 1) in frame 6 gives "a1@6". The node
    // must be in the tree for get_frame() to be reached.
    void hit(const std::string& what, int n) { calls.push_back(what + std::to_string(n) + "@" + std::to_string(get_tree()->get_frame())); }
    // Method keys name their method as a string, so hit has to be bound to be found.
    static void bind(Binder<Target>& b) { BIND_METHOD(b, hit); }
};
REGISTER_CLASS(Target, "test/anim_target")

AnimationKey call_key(double t, const std::string& what, int n) {
    return {t, Dictionary{{"method", "hit"}, {"args", Array{what, n}}}};
}

class Animations : public TestTree {
protected:
    Target* target = nullptr;
    AnimationPlayer* player = nullptr;
    void SetUp() override {
        TestTree::SetUp();
        // Track paths start from the player's parent: "Body" is the player's sibling under owner,
        // which is why the target gets that name.
        Node* owner = add(new Node());
        target = new Target();
        target->set_name("Body");
        owner->add_child(target);
        player = new AnimationPlayer();
        owner->add_child(player);
        Animation a{"attack", 0.5, false, {}};
        // 30 units in 0.5 s is one unit a frame, so a step count reads directly as a position.
        a.tracks.push_back({AnimationTrack::VALUE, "Body:position", true, {{0, Vector2(0, 0)}, {0.5, Vector2(30, 0)}}});
        a.tracks.push_back({AnimationTrack::VALUE, "Body:visible", true, {{0, true}, {0.25, false}}});
        // The keys at 0.1 and 0.11 fall on either side of a frame end: frame 6 reaches 0.1 s,
        // frame 7 about 0.117 s.
        a.tracks.push_back({AnimationTrack::METHOD, "Body", true,
                            {call_key(0, "start", 0), call_key(0.1, "a", 1), call_key(0.11, "a", 2), call_key(0.5, "end", 9)}});
        player->add_animation(a);
        Animation loop{"walk", 0.2, true, {}};
        loop.tracks.push_back({AnimationTrack::METHOD, "Body", true, {call_key(0, "step", 0), call_key(0.1, "step", 1)}});
        player->add_animation(loop);
    }
};

TEST_F(Animations, MethodKeysFireOnceAtTheirTimesIncludingTheFirst) {
    player->play("attack");
    step(6);  // to 0.1 s
    // The key at 0 fires with the first advance, in frame 1, and not inside play().
    EXPECT_EQ(target->calls, (std::vector<std::string>{"start0@1", "a1@6"}));
    step();  // one frame crosses 0.11
    EXPECT_EQ(target->calls.back(), "a2@7");
    // Runs on to frame 37, past the end at frame 30, to show that no key fires again.
    step(30);
    EXPECT_EQ(target->calls.size(), 4u);
    EXPECT_EQ(target->calls.back(), "end9@30");
}

TEST_F(Animations, ValueTracksInterpolateOrStep) {
    player->play("attack");
    step(15);
    EXPECT_TRUE(target->position.is_equal_approx({15, 0}));
    EXPECT_TRUE(target->visible);  // not a number: it jumps at the key
    step(1);
    EXPECT_FALSE(target->visible);
    // The seek applies the values at once, without a step: 0.1 of 0.5 s is a fifth of 30, so 6.
    player->seek(0.1, true);
    EXPECT_TRUE(target->position.is_equal_approx({6, 0}));
}

TEST_F(Animations, FinishedSignalAndQueue) {
    SignalRecorder finished(player, "animation_finished");
    player->play("attack");
    player->queue("walk");
    step(30);
    ASSERT_EQ(finished.count(), 1u);
    EXPECT_EQ(finished.last()[0], "attack");
    EXPECT_EQ(player->get_current_animation(), "walk");
    // The queued walk has no position track, so the end value of attack stays.
    EXPECT_TRUE(target->position.is_equal_approx({30, 0}));
}

TEST_F(Animations, PlayingTheCurrentAnimationAgainContinuesIt) {
    player->play("attack");
    step(10);
    player->play("attack");
    step(5);
    // 10 and 5 steps add up to 0.25 s; a restart would stand at about 0.083 s.
    EXPECT_NEAR(player->get_current_animation_position(), 0.25, 1e-9);
    EXPECT_EQ(std::count(target->calls.begin(), target->calls.end(), "start0@1"), 1);
    step(30);
    player->play("attack");  // finished: starts over
    EXPECT_NEAR(player->get_current_animation_position(), 0.0, 1e-9);
}

TEST_F(Animations, LoopsWrapAndFireEachKeyOncePerPass) {
    player->play("walk");
    step(24);  // 0.4 s: two passes, and the third begins with its key at 0
    EXPECT_EQ(target->calls.size(), 5u);
    // A frame now covers 30/60 = 0.5 s of a 0.2 s loop. From 0.4 to 0.9 s it meets the keys at
    // 0.5, 0.6, 0.7, 0.8 and 0.9, hence five calls.
    player->speed_scale = 30;  // one frame now spans 2.5 passes
    target->calls.clear();
    step();
    EXPECT_EQ(target->calls.size(), 5u);
    EXPECT_TRUE(player->is_playing());
}

TEST_F(Animations, EachPlayerHasItsOwnCopy) {
    auto* other = add(new AnimationPlayer());
    other->add_animation(*player->get_animation("attack"));
    // The edit comes after the copy and goes through the pointer to the first player's own
    // animation; shared keys would show 99 in the other.
    player->get_animation("attack")->tracks[0].keys[1].value = Vector2(99, 0);
    EXPECT_EQ(other->get_animation("attack")->tracks[0].keys[1].value, Vector2(30, 0));
}

TEST_F(Animations, UnknownAnimationPrintsALine) {
    player->play("nope");
    EXPECT_FALSE(player->is_playing());
    EXPECT_EQ(lines().size(), 1u);
}

class Frames : public ::testing::Test {
protected:
    FramePlayer fp;
    std::vector<std::string> events;
    void SetUp() override {
        auto sf = std::make_shared<SpriteFrames>();
        sf->add_animation("run");
        sf->set_animation_speed("run", 10);
        for (const char* p : {"r0", "r1", "r2"}) sf->add_frame("run", p);
        sf->add_animation("die");
        sf->set_animation_speed("die", 10);
        sf->set_animation_loop("die", false);
        sf->add_frame("die", "d0");
        // A duration counts in frames of the sequence's speed: 2.0 at 10 per second is 0.2 s, so
        // die lasts 0.3 s, or 18 steps.
        sf->add_frame("die", "d1", 2.0);
        fp.frames = sf;
        // The new frame is already set when this callback runs, so get_frame() gives the frame
        // being entered.
        fp.on_frame_changed = [&] { events.push_back("frame " + std::to_string(fp.get_frame())); };
        fp.on_animation_finished = [&] { events.push_back("finished"); };
        fp.on_animation_looped = [&] { events.push_back("looped"); };
    }
    void run_frames(int n) {
        for (int i = 0; i < n; ++i) fp.advance(1.0 / 60);
    }
};

TEST_F(Frames, LoopingSequenceAdvancesByFpsAndWraps) {
    fp.play("run");
    run_frames(5);
    EXPECT_EQ(fp.get_frame(), 0);
    run_frames(1);  // 0.1 s
    EXPECT_EQ(fp.get_frame(), 1);
    EXPECT_EQ(fp.current_picture(), "r1");
    run_frames(12);
    // After 18 steps the wrap reports looped before the change to frame 0. Starting on frame 0 in
    // play() reports nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"frame 1", "frame 2", "looped", "frame 0"}));
}

TEST_F(Frames, OneShotSequenceFinishesOnItsLastFrameHonouringDurations) {
    fp.play("die");
    run_frames(6);
    EXPECT_EQ(fp.get_frame(), 1);
    run_frames(11);
    EXPECT_TRUE(fp.is_playing());
    run_frames(1);  // d1 lasts two frames of 0.1 s
    EXPECT_FALSE(fp.is_playing());
    EXPECT_EQ(events, (std::vector<std::string>{"frame 1", "finished"}));
    fp.play("die");  // a finished one-shot starts over
    EXPECT_EQ(fp.get_frame(), 0);
}

TEST_F(Frames, SpeedScaleAndBackwards) {
    fp.speed_scale = 2.0;
    fp.play("run");
    // At double speed three steps count as 0.1 s, one frame of run.
    run_frames(3);
    EXPECT_EQ(fp.get_frame(), 1);
    fp.speed_scale = 1.0;
    // Turning round goes on from frame 1. A start from the last frame, 2, would only have come
    // down to 1 after these 0.1 s.
    fp.play_backwards("run");
    run_frames(6);
    EXPECT_EQ(fp.get_frame(), 0);
}

}  // namespace
}  // namespace engine

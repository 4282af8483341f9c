/*
 * Checks the easing curves on their own and then tweens running in a tree. Tween tests describe
 * the steps first, move time on with step at 60 frames a second, and read the properties of one
 * shared node. Expected values are duration times 60 for the frame and the eased fraction for the
 * value, so changing a duration means changing the step counts too.
 */
#include <gtest/gtest.h>

#include "engine/scene/node2d.h"
#include "engine/scene/tween.h"
#include "tests/harness/test_tree.h"

namespace engine {
namespace {

using testing::SignalRecorder;
using testing::TestTree;

TEST(Easing, TransitionsHitKnownValues) {
    struct Case {
        int trans, ease;
        double t, value;
    };
    // Points where the curves are easy to work out by hand. Cubic in-out at 0.25 is 4 * 0.25^3 =
    // 0.0625, expo out at 0.1 is 1 - 2^-1 = 0.5, and bounce out at 1 / 2.75 is the first touch of
    // the end value.
    const Case cases[] = {
        {Tween::TRANS_LINEAR, Tween::EASE_IN, 0.3, 0.3},
        {Tween::TRANS_QUAD, Tween::EASE_IN, 0.5, 0.25},
        {Tween::TRANS_QUAD, Tween::EASE_OUT, 0.5, 0.75},
        {Tween::TRANS_CUBIC, Tween::EASE_IN_OUT, 0.25, 0.0625},
        {Tween::TRANS_CUBIC, Tween::EASE_IN_OUT, 0.5, 0.5},
        {Tween::TRANS_SINE, Tween::EASE_IN, 1.0 / 3, 1 - std::cos(M_PI / 6)},
        {Tween::TRANS_EXPO, Tween::EASE_OUT, 0.1, 0.5},
        {Tween::TRANS_BACK, Tween::EASE_IN, 0.5, 0.125 * (2.70158 - 2 * 1.70158)},
        {Tween::TRANS_BOUNCE, Tween::EASE_OUT, 1 / 2.75, 1.0},
        {Tween::TRANS_CIRC, Tween::EASE_IN, 1.0, 1.0},
        {Tween::TRANS_ELASTIC, Tween::EASE_OUT, 0.0, 0.0},
        {Tween::TRANS_QUINT, Tween::EASE_OUT_IN, 0.5, 0.5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Tween::ease_value(c.trans, c.ease, c.t), c.value, 1e-9) << c.trans << "/" << c.ease << " at " << c.t;
    EXPECT_LT(Tween::ease_value(Tween::TRANS_BACK, Tween::EASE_IN, 0.2), 0.0);  // overshoots backwards
}

class Tweens : public TestTree {
protected:
    // Makes the node on first use and returns the same one afterwards, so calls within a test
    // share its state.
    Node2D* body() {
        if (!body_) body_ = add(new Node2D());
        return body_;
    }
    Node2D* body_ = nullptr;
};

TEST_F(Tweens, PropertyReachesItsValueOnTimeAndFinishes) {
    auto tw = body()->create_tween();
    tw->tween_property(body(), "position", Vector2(60, 0), 1.0);
    SignalRecorder finished(tw.get(), "finished");
    step(30);
    EXPECT_TRUE(body()->position.is_equal_approx({30, 0}));
    step(30);
    EXPECT_TRUE(body()->position.is_equal_approx({60, 0}));
    EXPECT_EQ(finished.count(), 1u);
    EXPECT_FALSE(tw->is_running());
}

// The timeline in frames: position and rotation together to 30, the interval to 45, then the
// callback, then the scale to 60.
TEST_F(Tweens, SequenceParallelCallbackAndInterval) {
    std::vector<std::string> log;
    auto tw = tree().create_tween();
    tw->tween_property(body(), "position:x", 10.0, 0.5);
    // parallel joins this property to the step before it; without it the rotation would only start
    // at frame 30.
    tw->parallel()->tween_property(body(), "rotation", 1.0, 0.5);
    tw->tween_interval(0.25);
    tw->tween_callback(Callable(body(), [&](const Array&) { log.push_back("called"); }));
    tw->tween_property(body(), "scale", Vector2(2, 2), 0.25)->from(Vector2(0, 0));
    step(30);
    EXPECT_DOUBLE_EQ(body()->position.x, 10.0);
    EXPECT_DOUBLE_EQ(body()->rotation, 1.0);
    EXPECT_TRUE(log.empty());
    step(15);
    EXPECT_EQ(log.size(), 1u);
    // The scale step has just begun, so it shows its from value and not the node's own scale.
    EXPECT_TRUE(body()->scale.is_equal_approx({0, 0}));
    step(15);
    EXPECT_TRUE(body()->scale.is_equal_approx({2, 2}));
    EXPECT_EQ(log.size(), 1u);  // a callback runs once
}

TEST_F(Tweens, RelativeAndEasedValues) {
    body()->position = {100, 0};
    auto tw = body()->create_tween();
    tw->tween_property(body(), "position", Vector2(40, 0), 1.0)->as_relative()->set_trans(Tween::TRANS_QUAD)->set_ease(Tween::EASE_IN);
    step(30);
    // Halfway, quad ease-in has covered 0.25 of the way: 100 + 40 * 0.25 = 110. Being relative,
    // the target is 140 and not 40.
    EXPECT_NEAR(body()->position.x, 110, 1e-9);
    step(30);
    EXPECT_NEAR(body()->position.x, 140, 1e-9);
}

TEST_F(Tweens, KillStopsWhereItIs) {
    auto tw = body()->create_tween();
    tw->tween_property(body(), "position:x", 60.0, 1.0);
    SignalRecorder finished(tw.get(), "finished");
    step(20);
    tw->kill();
    step(60);
    // 20 of 60 frames at one unit each. A killed tween neither jumps to its end nor emits
    // "finished".
    EXPECT_NEAR(body()->position.x, 20, 1e-9);
    EXPECT_EQ(finished.count(), 0u);
}

TEST_F(Tweens, BoundTweenDiesWithItsNodeAndPausesWithIt) {
    auto tw = body()->create_tween();
    tw->tween_property(body(), "position:x", 60.0, 1.0);
    // The tween belongs to body, which cannot process now, so x does not move.
    tree().paused = true;
    step(30);
    EXPECT_DOUBLE_EQ(body()->position.x, 0.0);
    tree().paused = false;
    body()->queue_free();
    step(2);
    EXPECT_FALSE(tw->is_valid());
}

TEST_F(Tweens, LoopsRepeatAndMethodTweensCallWithValues) {
    std::vector<double> seen;
    auto tw = tree().create_tween()->set_loops(2);
    // 0.05 s is 3 frames, so both loops end within the 10 steps below.
    tw->tween_method(Callable(body(), [&](const Array& a) { seen.push_back(a[0].as_float()); }), 0.0, 1.0, 0.05);
    SignalRecorder loops(tw, "loop_finished"), finished(tw, "finished");
    step(10);
    // Emitted between the loops only: the last one emits "finished" instead.
    EXPECT_EQ(loops.count(), 1u);
    EXPECT_EQ(finished.count(), 1u);
    ASSERT_FALSE(seen.empty());
    EXPECT_DOUBLE_EQ(seen.back(), 1.0);
    // Each loop passes the exact end value once, with no repeat and no near miss.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1.0), 2);
}

}  // namespace
}  // namespace engine

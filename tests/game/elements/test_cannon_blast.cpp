// The explosive ball, the cannon blast and the blast chain; the probe ball.

#include <gtest/gtest.h>

#include <set>

#include "engine/physics/rigid_body_2d.h"
#include "engine/render/animated_sprite_2d.h"
#include "game/elements/active_cannonBall.h"
#include "game/elements/active_cannon_ball_dummy.h"
#include "game/elements/effects_cannonExplosion.h"
#include "tests/game/elements/artillery_fixture.h"

namespace game::testing {
namespace {

// The helpers place balls and blasts at exact spots and count frames from there, so each test can
// time the arming, the reach and the end of a blast.
class BlastTest : public ArtilleryTest {
protected:
    /// A ball at `at` moving at `velocity` with no gravity, so it goes where it is sent.
    ActiveCannonBall* ball(Vector2 at, Vector2 velocity = {}) {
        return place<ActiveCannonBall>(BALL, at, [&](ActiveCannonBall& b) {
            // Without gravity a ball given no velocity hangs where it was put, and then only its
            // fuse or another blast can end it.
            b.gravity_scale = 0.0;
            b.set_linear_velocity(velocity);
        });
    }
    /// A ball at `at` that has armed.
    ActiveCannonBall* armed_ball(Vector2 at) {
        ActiveCannonBall* b = ball(at);
        // A tenth of a second is six frames, and the seventh leaves no doubt about rounding.
        step(7);
        // This has to be an EXPECT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(b->armed);
        return b;
    }
    /// A blast added at `at` the way charges add theirs, in place once the frame ends.
    void blast_at(Vector2 at, double scale = 1.0, bool fire_display = true) {
        // The blast joins the tree only when the frame ends, so the step belongs to placing it.
        // Callers that count frames start with one already spent.
        add_cannon_blast(field, at, scale, fire_display);
        step();
    }
};

// Contact, fuse and another blast all lead to the same end: one blast, a hidden and frozen ball
// without its contact area, and its removal a second later.
TEST_F(BlastTest, ABallArmsAfterATenthAndEndsInOneBlastHoweverItBursts) {
    struct Case {
        const char* how;
        int frames;  // from launch to the burst, at most
    };
    // Sent down from 60 up at 300 a second, the first ball moves 5 a frame and needs at most 12
    // frames, after its arming. The fuse burns for 15 s, 900 frames, with a few to spare.
    const Case cases[] = {{"on the ground", 20}, {"by its fuse", 15 * 60 + 8}, {"by a blast", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const std::string how = c.how;
        ActiveCannonBall* b = how == "on the ground" ? ball({0, -60}, {0, 300}) : ball({0, -300});
        step(5);
        // Five frames are short of a tenth of a second and seven are past it, so the checks leave
        // the sixth frame open.
        EXPECT_FALSE(b->armed);
        step(2);
        EXPECT_TRUE(b->armed);
        if (how == "by a blast")
            b->explode();
        engine::Handle<ActiveCannonBall> alive(b);
        // Seven frames have already gone by, and the table counts from the launch.
        int frames = 7;
        while (b->armed && frames < c.frames) {
            step();
            ++frames;
        }
        EXPECT_FALSE(b->armed);
        // The blast is added at the end of the frame in which the ball bursts, so it can be
        // counted only after one more.
        step();
        EXPECT_EQ(count_of(BLAST), 1u);
        EXPECT_FALSE(b->is_visible());
        EXPECT_EQ(b->get_node_or_null("area"), nullptr);
        EXPECT_TRUE(b->is_frozen());
        b->explode();  // a burst ball bursts no more
        // With the step above this makes 56 frames since the burst, still under a second. Five
        // more go past it.
        step(55);
        EXPECT_TRUE(alive.get()) << "it lingers for a second";
        step(5);
        EXPECT_FALSE(alive.get());
        EXPECT_EQ(count_of(BLAST), 0u);
    }
}

// The ball starts in contact with the first person, moving about 8.3 a frame. When it arms it is
// some 50 farther on, and it reaches the second person after about 36 of the 45 frames.
TEST_F(BlastTest, ABallTouchedInItsFirstTenthFliesOnToItsNextContact) {
    StandInPerson* passed = stand_in("foe", {0, 0});
    StandInPerson* struck = stand_in("foe", {300, 0});
    ActiveCannonBall* b = ball({0, -40}, {500, 0});
    step(45);
    EXPECT_GT(b->get_global_position().x, 200.0);
    EXPECT_EQ(passed->calls.size(), 0u);
    EXPECT_EQ(struck->count_calls("damage_by_artillery"), 1);
    EXPECT_EQ(struck->total("damage_by_artillery"), 200.0);
}

// Damage is dealt for each collision shape and not for each body, so a body of three shapes takes
// 3 x 200 = 600 from one blast.
TEST_F(BlastTest, ABlastStrikesEachShapeOfABodyInItsReachOnce) {
    struct Case {
        int shapes;
        double damage;
    };
    for (const Case& c : {Case{1, 200}, Case{2, 400}, Case{3, 600}}) {
        SCOPED_TRACE(std::to_string(c.shapes) + " shapes");
        StandInPerson* victim = place<StandInPerson>("tests/stand_in_person", {0, 0}, [&](StandInPerson& p) {
            for (int i = 1; i < c.shapes; ++i) {
                auto* extra = new engine::CollisionShape2D();
                extra->position = Vector2(0, -20.0 * i);
                p.add_child(extra);
            }
        });
        step();
        blast_at({30, -30});  // the victim stands inside from the blast's start
        step(20);
        EXPECT_EQ(victim->count_calls("damage_by_artillery"), c.shapes);
        EXPECT_EQ(victim->total("damage_by_artillery"), c.damage);
        EXPECT_EQ(victim->count_calls("damage"), 0);
        victim->queue_free();
        // A blast lasts under 40 frames. Waiting 60 keeps it from reaching the next victim.
        step(60);
    }
}

// The blast stays visible longer than it strikes. A body that enters after the first tenth walks
// through it unharmed.
TEST_F(BlastTest, OnlyWhatTouchesABlastInItsFirstTenthIsStruck) {
    struct Case {
        int frame;  // after the blast, when the body walks in
        bool struck;
    };
    for (const Case& c : {Case{2, true}, Case{4, true}, Case{8, false}, Case{30, false}}) {
        SCOPED_TRACE("in at frame " + std::to_string(c.frame));
        StandInPerson* walker = stand_in("ally", {400, 0});
        step();
        blast_at({0, -30});
        // Placing the blast has already taken one frame, so one fewer is run here to reach the
        // frame named in the case.
        step(c.frame - 1);
        walker->position = Vector2(20, 0);
        step(10);
        EXPECT_EQ(walker->count_calls("damage_by_artillery"), c.struck ? 1 : 0);
        walker->queue_free();
        step(60);
    }
}

TEST_F(BlastTest, ABlastSetsOffArmedBallsInReachButNotFreshOnes) {
    ActiveCannonBall* armed = armed_ball({40, -6});
    ActiveCannonBall* far = armed_ball({300, -6});
    // The blast is added without a step after it, so that the fresh ball below enters in the same
    // frame and is still unarmed during the whole time the blast can strike.
    add_cannon_blast(field, {0, -6});
    ActiveCannonBall* fresh = ball({-40, -6});
    step(4);
    EXPECT_FALSE(armed->armed) << "set off";
    EXPECT_TRUE(far->armed) << "out of reach";
    // By now the fresh ball has armed, but the blast's striking time is over, so it stays whole
    // although it lies as near as the first one.
    step(10);
    EXPECT_TRUE(fresh->armed) << "a ball in its first tenth is not set off";
    EXPECT_TRUE(fresh->is_visible());
}

TEST_F(BlastTest, ABlastIsFreedOnceAtTheEndOfItsExpansion) {
    blast_at({0, -30});
    auto* blast = dynamic_cast<CannonExplosion*>(of_scene(BLAST).at(0));
    EXPECT_TRUE(blast->get_node_as<engine::CanvasItem>("sprite")->is_visible());
    // Counting the frame spent on placing it, the blast is still there after 35 frames and gone
    // after 37.
    step(34);
    EXPECT_EQ(count_of(BLAST), 1u);
    step(2);
    EXPECT_EQ(count_of(BLAST), 0u);
    // Without its flame, as a barrel's, and larger.
    blast_at({0, -30}, 2.0, false);
    auto* plain = dynamic_cast<CannonExplosion*>(of_scene(BLAST).at(0));
    EXPECT_FALSE(plain->get_node_as<engine::CanvasItem>("sprite")->is_visible());
    EXPECT_EQ(plain->scale, Vector2(2.0, 2.0));
    // At 110 he stands where only the doubled scale can reach him, which shows that the scale
    // widens the reach and not just the picture.
    StandInPerson* beyond = stand_in("foe", {110, 0});  // out of a plain blast's reach, in this one's
    step(3);
    EXPECT_EQ(beyond->count_calls("damage_by_artillery"), 1);
    step(70);
    EXPECT_EQ(count_of(BLAST), 0u);
    // The message after the check is evaluated only on failure, so front() is never asked of an
    // empty list.
    EXPECT_TRUE(lines().empty()) << lines().front();
}

// Each blast must set off the next ball and only that one, so the burst runs along the row and no
// ball goes off twice.
TEST_F(BlastTest, ARowOfBallsGoesOffOneByOneInAChain) {
    constexpr int N = 40;
    constexpr double GAP = 50.0;  // within a blast's reach of the next ball, not of the one after
    std::vector<engine::Handle<ActiveCannonBall>> row;
    for (int i = 0; i < N; ++i)
        row.emplace_back(ball({GAP * i, -6}));
    // The whole row is armed before the first burst. An unarmed ball would break the chain at its
    // place.
    step(7);
    row.front()->explode();
    // The chain may run for up to 120 frames while one blast lasts under 40, so no single count
    // would see all forty. The ids are gathered frame by frame instead.
    std::set<uint64_t> blasts;
    int last_burst = 0;
    for (int frame = 1; frame <= 3 * N + 10; ++frame) {
        step_noting(1, BLAST, blasts);
        // The last ball is asked only until its burst has been noted. After that the handle is
        // left alone, since the ball is freed a second later.
        if (last_burst == 0 && !row.back()->armed)
            last_burst = frame;
    }
    // Balls burst early in the chain may already be freed, and later ones still linger, disarmed
    // and hidden. Both count as burst.
    for (const auto& b : row)
        EXPECT_TRUE(!b.get() || (!b->armed && !b->is_visible()));
    EXPECT_EQ(blasts.size(), size_t(N)) << "each ball bursts once";
    EXPECT_GT(last_burst, 0);
    EXPECT_LE(last_burst, 3 * N) << "within three frames a link";
    EXPECT_FALSE(printed_containing("deferred calls in one flush"));
}

TEST_F(BlastTest, TheProbeBallReportsOnceWhetherItLandedWithinTolerance) {
    struct Case {
        double off;  // from the target, where it lands
        bool reachable;
    };
    for (const Case& c : {Case{19.9, true}, Case{20.1, false}}) {
        SCOPED_TRACE(c.off);
        // Its contact area reaches the ground where the ball itself stands clear of it.
        auto* probe = place<ActiveCannonBallDummy>("elements/active_cannon_ball_dummy", {0, -7},
                                                   [&](ActiveCannonBallDummy& p) {
                                                       p.gravity_scale = 0.0;
                                                       // The target lies at the probe's own height, so the
                                                       // distance it reports is just the sideways offset.
                                                       p.target_pos = Vector2(c.off, -7);
                                                   });
        SignalRecorder landed(probe, "landed");
        engine::Handle<engine::Node> alive(probe);
        step(3);
        ASSERT_EQ(landed.count(), 1u);
        const engine::Dictionary report = landed.last()[0];
        EXPECT_EQ(report.get("reachable", false), c.reachable);
        EXPECT_NEAR(report.get("distance", 0.0), c.off, 1e-9);
        EXPECT_FALSE(alive.get());
    }
    // One that meets nothing reports when its flight time is up.
    auto* probe = place<ActiveCannonBallDummy>("elements/active_cannon_ball_dummy", {0, -500},
                                               [](ActiveCannonBallDummy& p) { p.gravity_scale = 0.0; });
    SignalRecorder landed(probe, "landed");
    // Without gravity the probe hangs in the air and touches nothing. Its flight time is five
    // seconds, 300 frames, and the checks stand on either side of that.
    step(299);
    EXPECT_EQ(landed.count(), 0u);
    step(2);
    EXPECT_EQ(landed.count(), 1u);
}

}  // namespace
}  // namespace game::testing

// Walking, running, crouching, facing and the buffered jump, driven by injected input.

#include <cmath>

#include "engine/scene/node.h"
#include "game/elements/movement_input.h"
#include "tests/game/elements/test_player_fixture.h"

namespace game::testing {
namespace {

using MovementTest = PlayerTest;
constexpr double STEP = 1.0 / 60.0;

// One row of the speed table. The three flags are written straight to the movement node, so a row
// tests how they combine and not the keys that set them.
struct SpeedCase {
    const char* name;
    bool walking, walkLocked, crouching;
    const char* key;
    // Signed: negative is to the left. The distance expected after half a second is derived from
    // it as well.
    double velocity;  // px/s
    const char* animation;
};

class SpeedTest : public PlayerTest, public ::testing::WithParamInterface<SpeedCase> {};

// The full speed is expected right after the key, with no build-up, and then as distance covered.
// Flags are set after landing and before the key, because the key event is what picks the speed.
TEST_P(SpeedTest, HeldDirectionMovesTheBodyAtItsSpeed) {
    const SpeedCase& c = GetParam();
    start();
    land();
    movement()->walking = c.walking;
    movement()->walkLocked = c.walkLocked;
    movement()->crouching = c.crouching;
    const double x0 = player->get_global_position().x;
    hold(c.key);
    EXPECT_DOUBLE_EQ(player->velocity.x, c.velocity);
    EXPECT_EQ(animation(), c.animation);
    // At 400 px/s a frame covers 6.67 px, more than the tolerance of 2, so the count has to be
    // exact. These 29 frames give 193.3 px of the 200 expected; the missing one is the frame that
    // hold takes.
    step(29);  // half a second on flat ground
    EXPECT_NEAR(player->get_global_position().x - x0, c.velocity * 0.5, 2.0);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, SpeedTest,
    ::testing::Values(SpeedCase{"RunRight", false, false, false, "action_right", 400.0, "run"},
                      SpeedCase{"RunLeft", false, false, false, "action_left", -400.0, "run"},
                      SpeedCase{"Walk", true, false, false, "action_right", 400.0 / 3.0, "walk"},
                      SpeedCase{"WalkLocked", false, true, false, "action_left", -400.0 / 3.0, "walk"},
                      SpeedCase{"CrouchWalk", false, false, true, "action_right", 400.0 / 3.5, "crouchWalk"},
                      SpeedCase{"CrouchBeatsWalk", true, false, true, "action_left", -400.0 / 3.5, "crouchWalk"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two opposite keys do not cancel out to 0: the body runs left at full speed. Only when the last
// direction is released does it stop and stand.
TEST_F(MovementTest, BothDirectionsHeldRunLeftAndReleaseStops) {
    start();
    land();
    hold("action_right");
    hold("action_left");
    EXPECT_DOUBLE_EQ(player->velocity.x, -400.0);
    let_go("action_right");  // left still held: keeps running
    EXPECT_DOUBLE_EQ(player->velocity.x, -400.0);
    let_go("action_left");
    EXPECT_DOUBLE_EQ(player->velocity.x, 0.0);
    EXPECT_EQ(animation(), "stand");
}

// The crouched walk has the pose "crouching", while the transition into it has "crouch", so code
// that compares poses must tell the two apart. Releasing the key leaves the player crouched and
// does not go back to "stand".
TEST_F(MovementTest, CrouchWalkSetsItsPoseAndReleaseCrouchesStill) {
    start();
    land();
    movement()->crouching = true;
    hold("action_left");
    EXPECT_EQ(player->pose, "crouching");
    let_go("action_left");
    EXPECT_EQ(animation(), "crouchWalk_to_crouch");
}

// One turn has to reach three places: the facingRight flag, the sign of the figure's x scale and
// the "facing" text of the drawn weapon.
TEST_F(MovementTest, FacingMirrorsTheFigureAndTellsTheWeapon) {
    start();
    land();
    engine::Node* rifle = player->weapon.get();
    ASSERT_NE(rifle, nullptr);
    hold("action_left");
    EXPECT_FALSE(player->facingRight);
    EXPECT_DOUBLE_EQ(player->figure()->scale.x, -1.0);
    EXPECT_EQ(rifle->get("facing").as_string(), "left");
    // Left has to go up before right goes down, since with both held the player runs left and
    // would not turn.
    let_go("action_left");
    hold("action_right");
    EXPECT_TRUE(player->facingRight);
    EXPECT_DOUBLE_EQ(player->figure()->scale.x, 1.0);
    EXPECT_EQ(rifle->get("facing").as_string(), "right");
    // The right key is still down here, yet the direct call turns the figure without any change of
    // keys.
    player->turnBehind();
    EXPECT_FALSE(player->facingRight);
    EXPECT_DOUBLE_EQ(player->figure()->scale.x, -1.0);
}

// The secondary is not the drawn weapon when the player turns, so it must have the right facing
// once it is drawn and not only after the next turn.
TEST_F(MovementTest, WeaponDrawnLaterFacesTheWayThePlayerFaces) {
    start();
    player->faceLeft();
    player->equip_secondary();
    EXPECT_EQ(player->weapon.get()->get("facing").as_string(), "left");
}

// Down works as a toggle with an animation in between. The press stops the body and starts the
// transition, but the crouching flag stays false until the animation sets it. Code that needs to
// know whether the player is down cannot rely on the key press.
TEST_F(MovementTest, CrouchKeyPlaysTheTransitionWhoseEndSetsTheCrouchFlag) {
    start();
    land();
    hold("action_right");
    hold("action_down");
    EXPECT_EQ(animation(), "stand_to_crouchWalk");
    EXPECT_EQ(player->pose, "crouch");
    EXPECT_DOUBLE_EQ(player->velocity.x, 0.0);
    EXPECT_FALSE(movement()->crouching);
    // 0.3 s is 18 frames, enough to outlast the 0.22 s transition.
    step_seconds(0.3);
    EXPECT_TRUE(movement()->crouching);
    // The end of the transition picks the held direction up again, now crouched.
    EXPECT_DOUBLE_EQ(player->velocity.x, 400.0 / 3.5);
    EXPECT_EQ(animation(), "crouchWalk");
    wiggle_mouse();  // more events while the key is held do not stand the player up
    EXPECT_TRUE(movement()->crouching);
    EXPECT_EQ(animation(), "crouchWalk");

    // Right is released so that no held direction starts a walk after standing up. Down has to be
    // released too, because only a fresh press toggles.
    let_go("action_right");
    let_go("action_down");
    hold("action_down");
    EXPECT_EQ(animation(), "crouch_to_stand");
    EXPECT_EQ(player->pose, "stand");
    step_seconds(0.3);
    EXPECT_FALSE(movement()->crouching);
    // Down is still held, so this event must not count as a third press. With no direction held,
    // the finished transition stays the current animation.
    wiggle_mouse();
    EXPECT_EQ(animation(), "crouch_to_stand");
}

// Checks the hand-over frame by frame, so that no frame shows the walk animation without its speed
// or the other way round.
TEST_F(MovementTest, HeldDirectionResumesInTheFrameTheCrouchTransitionEnds) {
    start();
    land();
    hold("action_right");
    hold("action_down");
    // Read after the press, so the first step in the loop is frame 1 and the last is frame 16,
    // three past the end of the transition.
    const uint64_t pressed = tree().get_frame();
    struct Seen {
        uint64_t frame;
        std::string animation;
        bool moving, crouching;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    for (int i = 0; i < 16; ++i) {
        step();
        seen.push_back({tree().get_frame() - pressed, animation(), player->velocity.x > 0, movement()->crouching});
    }
    // 0.22 s is 13.2 frames: the transition ends in the 13th frame after the press, and the pose
    // and speed of the crouched walk hold from there
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.frame);
        // Frame 12 is the odd one: the crouching flag is already true, but the body still stands
        // still in the transition. Animation and speed change together one frame later.
        const bool done = s.frame >= 13;
        EXPECT_EQ(s.animation, done ? "crouchWalk" : "stand_to_crouchWalk");
        EXPECT_EQ(s.moving, done);
        EXPECT_EQ(s.crouching, s.frame >= 12);  // the flag's key is at 0.2 s
    }
}

// A zero buffer timer shows that the press was used up by standing and left no jump waiting for
// later.
TEST_F(MovementTest, UpStandsACrouchedPlayerInsteadOfJumping) {
    start();
    land();
    movement()->crouching = true;
    hold("action_up");
    EXPECT_EQ(animation(), "crouch_to_stand");
    EXPECT_DOUBLE_EQ(player->jump_buffer_timer, 0.0);
}

// The key is ignored in the air, so it does not fill the jump buffer there. That differs from
// event_jump, which the buffer tests call directly in mid-air. The recorder is connected before
// both presses, so a count of 1 covers the two.
TEST_F(MovementTest, UpAsksForAJumpOnlyOnTheFloor) {
    start();
    lift(300);
    SignalRecorder jumped(player, "player_jumped");
    hold("action_up");
    EXPECT_DOUBLE_EQ(player->jump_buffer_timer, 0.0);
    let_go("action_up");
    land();
    hold("action_up");
    EXPECT_EQ(jumped.count(), 1u);
    // The y axis points down, so a negative speed is upward.
    EXPECT_LT(player->velocity.y, 0.0);
}

struct WalkKeyCase {
    const char* name;
    bool held_variant;  // elements/movement_input instead of elements/movement
    bool walkLocked;
    // The value of walking after the press, and after an unrelated event that arrives with the key
    // still down.
    bool after_press, after_another_event;
};

class WalkKeyTest : public PlayerTest, public ::testing::WithParamInterface<WalkKeyCase> {};

// Runs the same key presses against the plain movement node or the variant put in its place.
TEST_P(WalkKeyTest, WalkKeyFlipsWalking) {
    const WalkKeyCase& c = GetParam();
    start([&](Player& p) {
        if (!c.held_variant)
            return;
        engine::Node* plain = p.get_node("movement");
        // The plain node is taken out before it is deleted, which also frees the name for the
        // variant. Tree lookups go by the name "movement", so the variant has to take it over.
        p.remove_child(plain);
        delete plain;
        auto* variant = new MovementInput();
        variant->set_name("movement");
        // The variant is built in code, so its link to the player is set by hand.
        variant->me = &p;
        p.add_child(variant);
    });
    player->walkLocked = c.walkLocked;
    movement()->walkLocked = c.walkLocked;
    hold("action_alt");
    EXPECT_EQ(movement()->walking, c.after_press);
    wiggle_mouse();  // the walk key is still down
    EXPECT_EQ(movement()->walking, c.after_another_event);
}

// Walking starts false. The plain node flips it once per press: true, then still true. The variant
// flips it on each event while the key is down: true, then false. With walkLocked both leave it
// true.
INSTANTIATE_TEST_SUITE_P(
    WalkKey, WalkKeyTest,
    ::testing::Values(WalkKeyCase{"FirstPressFlipsOnce", false, false, true, true},
                      WalkKeyCase{"LockedStaysOn", false, true, true, true},
                      WalkKeyCase{"HeldVariantFlipsOnEveryEvent", true, false, true, false},
                      WalkKeyCase{"HeldVariantLockedStaysOn", true, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovementTest, WalkKeyPressedAgainSwitchesWalkingOff) {
    start();
    hold("action_alt");
    let_go("action_alt");
    hold("action_alt");
    EXPECT_FALSE(movement()->walking);
}

// Keys act when an event arrives and are not polled every frame. Unlocking the input therefore
// does not restart a run by itself; an event of whatever kind does, even a mouse move.
TEST_F(MovementTest, HeldKeyIsAppliedAgainAfterAnyEvent) {
    start();
    land();
    hold("action_right");
    player->change_input(false);
    EXPECT_DOUBLE_EQ(player->velocity.x, 0.0);
    player->change_input(true);
    step();
    EXPECT_DOUBLE_EQ(player->velocity.x, 0.0);  // nothing re-reads the keys without an event
    wiggle_mouse();
    EXPECT_DOUBLE_EQ(player->velocity.x, 400.0);

    // The speed is cleared by hand so that the call has something to restore. It applies the held
    // key directly, with no event needed.
    player->velocity.x = 0.0;
    movement()->resume_held_movement();
    EXPECT_DOUBLE_EQ(player->velocity.x, 400.0);
}

// A paused tree's events reach no handler: the first step after the pause reads the keys anew.
TEST_F(MovementTest, KeysChangedWhilePausedCountOnResume) {
    start();
    land();
    hold("action_right");
    tree().set_pause(true);
    // This release happens while no handler listens. Without the fresh look at the keys, the body
    // would run on at 400 px/s with nothing held.
    let_go("action_right");
    tree().set_pause(false);
    step();
    EXPECT_DOUBLE_EQ(player->velocity.x, 0.0);
    EXPECT_EQ(animation(), "stand");

    hold("action_right");
    tree().set_pause(true);
    release("action_right");
    // The held keys are swapped during the pause, so the one step after it must turn +400 into
    // -400.
    hold("action_left");
    tree().set_pause(false);
    step();
    EXPECT_DOUBLE_EQ(player->velocity.x, -400.0);
}

// Ctrl blocks all three ways in: the direction event, the direct call to resume_held_movement and
// the jump key.
TEST_F(MovementTest, CtrlHeldSilencesTheMovementNode) {
    start();
    land();
    hold("action_ctrl");
    hold("action_right");
    EXPECT_DOUBLE_EQ(player->velocity.x, 0.0);
    movement()->resume_held_movement();
    EXPECT_DOUBLE_EQ(player->velocity.x, 0.0);
    hold("action_up");
    EXPECT_DOUBLE_EQ(player->jump_buffer_timer, 0.0);
}

// ---------------------------------------------------------------- jump and gravity

struct JumpBufferCase {
    const char* name;
    int frames_before_landing;  // when the jump is asked for
    bool canJump;
    bool jumps;
};

class JumpBufferTest : public PlayerTest, public ::testing::WithParamInterface<JumpBufferCase> {
protected:
    static constexpr double DROP = 150.0;  // px above the ground

    /// Frames from a drop to the first step that finds the body on the floor.
    int frames_to_land() {
        lift(DROP);
        int frames = 0;
        // The limit ends the loop for a body that never lands. The caller asserts a result below
        // 200, so that shows up as a failure and not as a hang.
        while (!player->is_on_floor() && frames < 200) {
            step();
            ++frames;
        }
        return frames;
    }
};

// Drops the body twice from the same height. The first drop measures the frames to the floor, the
// second places the request a chosen number of frames before that landing. Both must use DROP, or
// the measured count does not fit.
TEST_P(JumpBufferTest, RequestWaitsForTheFloor) {
    const JumpBufferCase& c = GetParam();
    start();
    const int landing = frames_to_land();
    ASSERT_LT(landing, 200);
    // Keeps the step count before the request above zero.
    ASSERT_GT(landing, c.frames_before_landing);

    SignalRecorder jumped(player, "player_jumped");
    player->canJump = c.canJump;
    lift(DROP);
    step(landing - c.frames_before_landing);
    player->event_jump();
    // Runs up to the landing and 15 frames beyond, so a late jump is caught as well.
    step(c.frames_before_landing + 15);
    EXPECT_EQ(jumped.fired(), c.jumps);
}

// The rows for 9 and 10 frames fix the edge of the window: a request 9 frames old (0.15 s) still
// jumps, one 10 frames old (0.167 s) has expired.
INSTANTIATE_TEST_SUITE_P(
    JumpBuffer, JumpBufferTest,
    ::testing::Values(JumpBufferCase{"AtLanding", 0, true, true},
                      JumpBufferCase{"TenthOfASecondBefore", 6, true, true},
                      JumpBufferCase{"LastBufferedStep", 9, true, true},
                      JumpBufferCase{"JustTooEarly", 10, true, false},
                      JumpBufferCase{"FifthOfASecondBefore", 12, true, false},
                      JumpBufferCase{"CannotJump", 6, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The timer runs down on the floor too when the jump is refused. Otherwise allowing jumps again
// would set off an old request.
TEST_F(MovementTest, RequestThatCannotJumpExpires) {
    start();
    land();
    player->canJump = false;
    player->event_jump();
    step_seconds(0.2);
    EXPECT_LE(player->jump_buffer_timer, 0.0);
    player->canJump = true;
    SignalRecorder jumped(player, "player_jumped");
    step(10);
    EXPECT_FALSE(jumped.fired());
}

TEST_F(MovementTest, JumpSetsTheInitialSpeedOnce) {
    start();
    land();
    SignalRecorder jumped(player, "player_jumped");
    player->event_jump();
    step();
    EXPECT_EQ(jumped.count(), 1u);
    // Jumping uses up the request at once; time left on it could start a second jump.
    EXPECT_DOUBLE_EQ(player->jump_buffer_timer, 0.0);
    EXPECT_FALSE(player->is_on_floor());
}

struct GravityCase {
    const char* name;
    double before, after;  // vertical speed around one step in the air, px/s
};

class GravityTest : public PlayerTest, public ::testing::WithParamInterface<GravityCase> {};

// Worked rows: rising at -550 gains 13.88 from gravity and 20 from the constant pull, giving
// -516.12. Rising at -10 would pass zero with the same two and stops at 0.
TEST_P(GravityTest, OneStepInTheAir) {
    const GravityCase& c = GetParam();
    start();
    // High enough that no row meets the floor: even 3000 px/s covers only about 50 px in one step.
    lift(400);
    ASSERT_FALSE(player->is_on_floor());
    player->velocity.y = c.before;
    step();
    EXPECT_NEAR(player->velocity.y, c.after, 1e-9);
}

// Rising: 0.85 of gravity and a constant 1200 px/s² toward 0, never past it; falling: 1.3 of it.
INSTANTIATE_TEST_SUITE_P(
    Gravity, GravityTest,
    ::testing::Values(GravityCase{"Rising", -550.0, -550.0 + 980.0 * 0.85 * STEP + 1200.0 * STEP},
                      GravityCase{"RisingSlowlyStopsAtZero", -10.0, 0.0},
                      GravityCase{"AtTheTop", 0.0, 980.0 * 1.3 * STEP},
                      GravityCase{"FallingWithoutLimit", 3000.0, 3000.0 + 980.0 * 1.3 * STEP}),
    [](const auto& info) { return std::string(info.param.name); });

// With gravity at 0 the body hangs still. After the reset the first step adds the normal falling
// gain of 21.23 px/s, so nothing was saved up in between.
TEST_F(MovementTest, RidingGravityHoldsTheBodyUntilReset) {
    start();
    lift(400);
    player->set_gravity(0.0);
    step(5);
    EXPECT_DOUBLE_EQ(player->velocity.y, 0.0);
    player->reset_gravity();
    EXPECT_DOUBLE_EQ(player->gravity, 980.0);
    step();
    EXPECT_NEAR(player->velocity.y, 980.0 * 1.3 * STEP, 1e-9);
}

TEST_F(MovementTest, WalksUpTheSlopeOntoThePlateau) {
    start();
    land();
    player->set_global_position(engine::Vector2(450, -1));
    step();
    hold("action_right");
    // At 400 px/s this is at most 480 px, from 450 to 930, which leaves room to pass 800.
    step_seconds(1.2);
    EXPECT_GT(player->get_global_position().x, 800.0);
    EXPECT_NEAR(player->get_global_position().y, -120.0, 3.0);
}

// Each run starts 90 px from its stopping point, under a quarter of a second at full speed. The
// rest of the second presses the body against the wall, where it must stay put and stay on the
// floor.
TEST_F(MovementTest, WallsAtBothEndsStopTheRun) {
    struct End {
        const char* key;
        engine::Vector2 from;
        double stop_x;  // the body's half width off the wall
    };
    start();
    for (const End& end : {End{"action_left", {-600, -1}, -690.0}, End{"action_right", {1500, -91}, 1590.0}}) {
        SCOPED_TRACE(end.key);
        player->set_global_position(end.from);
        // Moving the body does not clear its speed, so what is left from the last run is removed
        // here.
        player->velocity = engine::Vector2();
        land();
        hold(end.key);
        step_seconds(1.0);
        EXPECT_NEAR(player->get_global_position().x, end.stop_x, 3.0);
        EXPECT_TRUE(player->is_on_floor());
        // A left key still held would make the second run go left.
        let_go(end.key);
    }
}

}  // namespace
}  // namespace game::testing

// Aiming and firing in the player's fixed-rate step: the pointer on desktops, the aiming finger
// on phones (run as with --mobile).

#include "engine/render/camera_2d.h"
#include "engine/render/viewport.h"
#include "tests/game/elements/test_player_fixture.h"

namespace game::testing {
namespace {

using engine::Vector2;

// Screen pixels, not world units. The touch test below takes (640, 360) as the screen centre, so
// this point lies 460 to the right of it and BEHIND 540 to the left.
constexpr Vector2 AHEAD{1100, 300};   // screen point to the right of the player
constexpr Vector2 BEHIND{100, 300};   // and to its left

// Tests here build a shot from three parts: the right button held to aim, the pointer on the side
// the player faces, and a left click.
class DesktopAimTest : public PlayerTest {
protected:
    void point_at(Vector2 screen) {
        push(std::make_shared<engine::InputEventMouseMotion>(screen, Vector2()));
        // The frame after the push lets the player take in the motion before a test reads its aim.
        step();
    }
    /// Presses and lets go of the fire button, holding it `frames` frames.
    void click(int frames) {
        press("mouse_left");
        step(frames);
        release("mouse_left");
        // The frame spent with the button up keeps two clicks in a row apart as separate presses.
        step();
    }
};

struct FireModeCase {
    const char* weapon;
    int shots_for_three_held_clicks;  // the button held 10 frames each time
};

class FireModeTest : public DesktopAimTest, public ::testing::WithParamInterface<FireModeCase> {};

TEST_P(FireModeTest, HeldFireButtonUsesTheWeaponByItsMode) {
    // The callback runs before the scene joins the tree, so the player already has this weapon
    // name when it enters.
    start([&](Player& p) { p.primary_name = GetParam().weapon; });
    land();
    point_at(AHEAD);
    hold("mouse_right");
    EXPECT_TRUE(player->aimOn);
    EXPECT_TRUE(player->aimingWhereFacing);
    SignalRecorder used(player, "player_usedWeapon");
    for (int i = 0; i < 3; ++i)
        click(10);
    // Three clicks of 10 frames make 30 held frames: the krag is used once per press, giving 3,
    // and the boxG on every held frame, giving 30.
    EXPECT_EQ(int(used.count()), GetParam().shots_for_three_held_clicks);
}

INSTANTIATE_TEST_SUITE_P(FireModes, FireModeTest,
                         ::testing::Values(FireModeCase{"krag", 3}, FireModeCase{"boxG", 30}),
                         [](const auto& info) { return std::string(info.param.weapon); });

TEST_F(DesktopAimTest, NoShotWithoutAimOrBehindAndTheWeaponRestsAt49Degrees) {
    start();
    land();
    SignalRecorder used(player, "player_usedWeapon");
    point_at(AHEAD);
    // The pointer is already ahead, so only the missing aim can hold this shot back.
    click(3);  // not aiming
    hold("mouse_right");
    // Now the aim is on and only the side is wrong, which tests the second condition by itself.
    point_at(BEHIND);
    EXPECT_FALSE(player->aimingWhereFacing);
    click(3);
    EXPECT_FALSE(used.fired());
    EXPECT_NEAR(dynamic_cast<engine::Node2D*>(player->weapon.get())->rotation, engine::deg_to_rad(49.0), 1e-9);
}

TEST_F(DesktopAimTest, AimedWeaponPointsAtThePointerInTheMirroredFigureToo) {
    start();
    land();
    hold("mouse_right");
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "facing right" : "facing left");
        if (right)
            player->faceRight();
        else
            player->faceLeft();
        // The pointer goes to the side the figure faces; on the other side the weapon would rest
        // instead of following it.
        point_at(right ? AHEAD : BEHIND);
        ASSERT_TRUE(player->aimingWhereFacing);
        auto* rifle = dynamic_cast<engine::Node2D*>(player->weapon.get());
        const Vector2 target = engine::Viewport::get().get_global_mouse_position();
        // The weapon's own forward axis, in the world, leads to the pointer.
        const Vector2 forward = rifle->to_global(Vector2(1, 0)) - rifle->get_global_position();
        // Measured from the rifle's own position, not the player's, since the weapon turns about
        // its own origin. Taking both directions in world space also counts the mirroring, which
        // the local rotation would hide.
        const Vector2 wanted = target - rifle->get_global_position();
        // The dot product of two unit vectors is the cosine of the angle between them, so 1e-6
        // allows about 0.0014 radians, or 0.08 degrees.
        EXPECT_NEAR(forward.normalized().dot(wanted.normalized()), 1.0, 1e-6);
    }
}

// ---------------------------------------------------------------- phones

class TouchAimTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // Must be set before a test calls start(), which loads the project; the first touch test
        // asserts that the flag reached `is_mobile`.
        engine::app_options().mobile = true;
    }
    void drag(int index, Vector2 to) {
        push(std::make_shared<engine::InputEventScreenDrag>(index, to, Vector2()));
        step();
    }
};

TEST_F(TouchAimTest, FingerAimsDragsAndFiresOnceOnRelease) {
    start();
    land();
    ASSERT_TRUE(g()->is_mobile);
    SignalRecorder used(player, "player_usedWeapon");
    touch(0, true, AHEAD);
    step();
    EXPECT_EQ(player->touch_id, 0);
    EXPECT_TRUE(player->touch_aiming);
    EXPECT_TRUE(player->aimOn);
    EXPECT_EQ(player->touch_position, AHEAD);

    touch(1, true, BEHIND);  // a second finger does not take over
    step();
    EXPECT_EQ(player->touch_id, 0);
    drag(1, Vector2(50, 50));
    drag(0, Vector2(1200, 200));
    EXPECT_EQ(player->touch_position, Vector2(1200, 200));

    const auto* cam = engine::Viewport::get().get_camera();
    ASSERT_NE(cam, nullptr);
    // Screen to world: the offset from the screen centre, here (560, -160), is divided by the zoom
    // and added to the camera's centre. At a zoom of 0.9 that offset would be about (622, -178).
    const Vector2 expected = cam->get_screen_center_position() + (Vector2(1200, 200) - Vector2(640, 360)) / cam->zoom;
    EXPECT_NEAR(player->aim_point().x, expected.x, 1e-6);
    EXPECT_NEAR(player->aim_point().y, expected.y, 1e-6);
    EXPECT_TRUE(player->aimingWhereFacing);
    EXPECT_FALSE(used.fired());

    touch(0, false, Vector2(1200, 200));
    step();
    EXPECT_EQ(used.count(), 1u);
    EXPECT_EQ(player->touch_id, -1);
    EXPECT_FALSE(player->touch_aiming);
    // The countdown starts at 3 seconds, and the tolerance of one tick allows for the frame
    // already stepped since the finger lifted.
    EXPECT_NEAR(player->aim_idle_timer, 3.0, 1.0 / 60.0 + 1e-9);
    EXPECT_TRUE(player->aimOn);  // the aim stays a while after the finger lifts
    step_seconds(3.2);
    EXPECT_FALSE(player->aimOn);
}

struct TapCase {
    int frames_down;
    bool fires;
};

class TapTest : public TouchAimTest, public ::testing::WithParamInterface<TapCase> {};

// The limit lies between two and three frames: a finger down for 2 frames fires nothing, one down
// for 3 fires on release. Either way the touch is forgotten.
TEST_P(TapTest, ShortTouchIsATapThatFiresNothing) {
    start();
    land();
    SignalRecorder used(player, "player_usedWeapon");
    touch(0, true, AHEAD);
    step(GetParam().frames_down);
    touch(0, false, AHEAD);
    step();
    EXPECT_EQ(used.fired(), GetParam().fires);
    EXPECT_EQ(player->touch_id, -1);
}

INSTANTIATE_TEST_SUITE_P(Taps, TapTest,
                         ::testing::Values(TapCase{1, false}, TapCase{2, false}, TapCase{3, true},
                                           TapCase{30, true}),
                         [](const auto& info) { return "Held" + std::to_string(info.param.frames_down) + "Frames"; });

TEST_F(TouchAimTest, ReleaseWithInputOffOrAimingBehindEndsTheAimWithoutAShot) {
    start();
    land();
    SignalRecorder used(player, "player_usedWeapon");
    touch(0, true, AHEAD);
    // Five frames are past the tap limit, so a missing shot is due to the input being off and not
    // to a short touch.
    step(5);
    player->change_input(false);
    touch(0, false, AHEAD);
    step();
    EXPECT_EQ(player->touch_id, -1);
    EXPECT_FALSE(player->touch_aiming);

    // Input is on again, so in this second half only the aim behind the player can stop the shot.
    player->change_input(true);
    touch(0, true, BEHIND);
    step(5);
    EXPECT_FALSE(player->aimingWhereFacing);
    touch(0, false, BEHIND);
    step();
    EXPECT_FALSE(used.fired());
}

}  // namespace
}  // namespace game::testing

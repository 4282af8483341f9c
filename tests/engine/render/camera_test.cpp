/*
 * Drives cameras, a screen notifier and parallax layers through tree steps and checks the view
 * they produce, without drawing anything. A current camera writes its view into the shared
 * Viewport during a step, so tests move a node, step, and then read the result. The expected
 * numbers rest on a 1280x720 view, whose centre is (640, 360).
 */
#include <gtest/gtest.h>

#include "engine/render/camera_2d.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/parallax_background.h"
#include "engine/render/parallax_layer.h"
#include "engine/render/visible_on_screen_notifier_2d.h"
#include "engine/render/viewport.h"
#include "tests/harness/test_tree.h"

namespace engine::testing {
namespace {

class CameraTest : public TestTree {
protected:
    void SetUp() override {
        TestTree::SetUp();
        // The Viewport is one object shared by all tests, so a view left by an earlier test would
        // shift the coordinates in this one.
        Viewport::get().reset();
    }
    void TearDown() override {
        // The tree is torn down before the reset, so the reset has the last word on the shared
        // view.
        TestTree::TearDown();
        Viewport::get().reset();
    }
    Camera2D* camera_at(Vector2 p) {
        auto* c = add(new Camera2D());
        c->position = p;
        return c;
    }
};

TEST_F(CameraTest, FirstEnabledCameraBecomesCurrentAndCentresTheView) {
    Camera2D* first = camera_at({1000, 500});
    Camera2D* second = camera_at({0, 0});
    step();
    EXPECT_TRUE(first->is_current());
    EXPECT_FALSE(second->is_current());
    EXPECT_EQ(Viewport::get().world_to_screen({1000, 500}), Vector2(640, 360));
    // The screen's corner lies half a view from the camera: 1000 - 640 = 360 and 500 - 360 = 140.
    EXPECT_EQ(Viewport::get().screen_to_world({0, 0}), Vector2(360, 140));
    second->make_current();
    step();
    EXPECT_EQ(Viewport::get().world_to_screen({0, 0}), Vector2(640, 360));
}

TEST_F(CameraTest, LimitsKeepTheViewInsideAndZoomMagnifies) {
    struct Case {
        const char* name;
        Vector2 position, zoom;
        int left, top, right, bottom;
        Vector2 center;
    };
    // Limits bound the view's edges, not its centre. With a half view of 640x360, the centre stays
    // at least (640, 360) from the left and top limits and ends at 5000 - 640 = 4360 and 5000 -
    // 360 = 4640 on the far side. Zoom 2 shrinks the half view to 320x180. In the last row left
    // asks for x = 640 and right for 1000 - 640 = 360; right wins.
    const Case cases[] = {
        {"no limits", {100, 100}, {1, 1}, -Camera2D::NO_LIMIT, -Camera2D::NO_LIMIT, Camera2D::NO_LIMIT,
         Camera2D::NO_LIMIT, {100, 100}},
        {"left and top", {100, 100}, {1, 1}, 0, 0, 5000, 5000, {640, 360}},
        {"right and bottom", {4900, 4900}, {1, 1}, 0, 0, 5000, 5000, {4360, 4640}},
        {"zoom halves the view", {100, 100}, {2, 2}, 0, 0, 5000, 5000, {320, 180}},
        {"narrower than the screen: right wins", {100, 100}, {1, 1}, 0, 0, 1000, 5000, {360, 360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera2D* cam = camera_at(c.position);
        cam->zoom = c.zoom;
        cam->limit_left = c.left;
        cam->limit_top = c.top;
        cam->limit_right = c.right;
        cam->limit_bottom = c.bottom;
        cam->make_current();
        step();
        EXPECT_TRUE(cam->get_screen_center_position().is_equal_approx(c.center));
        EXPECT_TRUE(Viewport::get().screen_to_world({640, 360}).is_equal_approx(c.center));
        // The camera is taken out of the tree before it is deleted, and each row begins without
        // the previous row's camera.
        cam->get_parent()->remove_child(cam);
        delete cam;
    }
}

TEST_F(CameraTest, SmoothingFollowsPartWayEachFrameAndOffsetShifts) {
    Camera2D* cam = camera_at({0, 0});
    cam->position_smoothing_enabled = true;
    cam->position_smoothing_speed = 5.0;
    // The first step settles the camera at its starting place, so the move that follows is
    // smoothed from x = 0.
    step();
    cam->position = {600, 0};
    step();
    const double x = cam->get_screen_center_position().x;
    // One step covers speed times step time of the remaining distance: 5 / 60 of 600 is 50.
    EXPECT_NEAR(x, 600 * 5.0 / 60.0, 1e-6);
    step_seconds(3.0);
    EXPECT_NEAR(cam->get_screen_center_position().x, 600, 1.0);
    cam->offset = {0, 50};
    // reset_smoothing jumps to the target at once, offset included, so no step is needed before
    // reading the centre.
    cam->reset_smoothing();
    EXPECT_TRUE(cam->get_screen_center_position().is_equal_approx({600, 50}));
}

TEST_F(CameraTest, NotifierReportsEnteringAndLeavingTheScreenHeadless) {
    auto* notifier = add(new VisibleOnScreenNotifier2D());
    notifier->position = {2000, 300};
    SignalRecorder entered(notifier, "screen_entered"), exited(notifier, "screen_exited");
    // This view spans x from 0 to 1280, leaving the notifier at 2000 outside. Moving the camera to
    // 1800 gives 1160 to 2440, which includes it, and -2000 leaves it far behind.
    Camera2D* cam = camera_at({640, 360});
    step();
    EXPECT_FALSE(notifier->is_on_screen());
    EXPECT_FALSE(entered.fired());
    cam->position = {1800, 360};
    step(2);
    EXPECT_TRUE(notifier->is_on_screen());
    EXPECT_EQ(entered.count(), 1u);
    cam->position = {-2000, 360};
    step(2);
    EXPECT_FALSE(notifier->is_on_screen());
    EXPECT_EQ(exited.count(), 1u);
    EXPECT_EQ(entered.count(), 1u);
}

TEST_F(CameraTest, ParallaxLayersScrollByTheirMotionScaleAndMirror) {
    auto* background = add(new ParallaxBackground());
    auto* far = add(new ParallaxLayer(), background);
    far->motion_scale = {0.5, 1};
    far->motion_offset = {10, 0};
    far->mirroring = {400, 0};
    camera_at({1640, 360});  // the world scrolled by 1000 px
    step();
    // The view's left edge is at 1640 - 640 = 1000. At half scale the layer moves by -500, and the
    // motion offset of 10 makes -490.
    EXPECT_TRUE(far->get_transform().get_origin().is_equal_approx({-490, 0}));
    const auto copies = far->mirror_offsets(far->get_transform(), Viewport::get().get_size());
    // The copies cover the screen from its left edge to its right edge.
    bool covers_left = false, covers_right = false;
    // Copies are 400 wide and start at -490 plus multiples of 400. The one at -90 spans the left
    // edge and the one at 1110 reaches past 1280.
    for (Vector2 c : copies) {
        const double left = -490 + c.x;
        covers_left = covers_left || (left <= 0 && left + 400 > 0);
        covers_right = covers_right || (left < 1280 && left + 400 >= 1280);
    }
    EXPECT_TRUE(covers_left);
    EXPECT_TRUE(covers_right);
}

}  // namespace
}  // namespace engine::testing

/*
 * Keeps the view on the current camera. On each processed frame that camera moves its smoothed
 * centre towards its target, then hands the viewport a new canvas transform. The viewport records
 * which camera is current, so is_current asks it instead of keeping a flag here. The smoothed
 * centre stays unclamped, and the limits apply when it is read.
 */
#include "engine/render/camera_2d.h"

#include "engine/core/class_db.h"
#include "engine/render/viewport.h"

namespace engine {

REGISTER_CLASS(Camera2D, "Camera2D")

void Camera2D::bind(Binder<Camera2D>& b) {
    BIND_SETTING(b, enabled, true);
    BIND_SETTING(b, zoom, Vector2(1, 1));
    BIND_SETTING(b, offset, Vector2());
    BIND_SETTING(b, limit_left, -NO_LIMIT);
    BIND_SETTING(b, limit_top, -NO_LIMIT);
    BIND_SETTING(b, limit_right, NO_LIMIT);
    BIND_SETTING(b, limit_bottom, NO_LIMIT);
    BIND_SETTING(b, position_smoothing_enabled, false);
    BIND_SETTING(b, position_smoothing_speed, 5.0);
    b.property("current", &Camera2D::is_current, &Camera2D::set_current, false);
    BIND_METHOD(b, make_current);
    BIND_METHOD(b, is_current);
    BIND_METHOD(b, get_screen_center_position);
    BIND_METHOD(b, get_target_position);
    BIND_METHOD(b, reset_smoothing);
    BIND_METHOD(b, force_update_scroll);
}

void Camera2D::_enter_tree() {
    // A camera that returns to the tree starts at its target instead of gliding from where it
    // left. This must precede make_current, which refills the centre only while it is invalid.
    smoothed_valid = false;
    if (wants_current || (enabled && !Viewport::get().get_camera())) make_current();
}

void Camera2D::_exit_tree() {
    if (!is_current()) return;
    Viewport::get().reset();
    wants_current = true;  // taking the view back when it returns
}

void Camera2D::_internal_process(double delta) {
    if (!is_current()) return;
    // Covers part of the remaining distance: speed 5 and a delta of 0.1 cover half of it. The cap
    // of 1 keeps a long frame from overshooting.
    if (position_smoothing_enabled && smoothed_valid)
        smoothed = smoothed + (get_target_position() - smoothed) * std::min(position_smoothing_speed * delta, 1.0);
    else
        reset_smoothing();
    apply_to_viewport();
}

void Camera2D::make_current() {
    if (!is_inside_tree()) {
        wants_current = true;
        return;
    }
    wants_current = false;
    Viewport::get().set_camera(this);
    force_update_scroll();
}

bool Camera2D::is_current() const { return Viewport::get().get_camera() == this; }

void Camera2D::set_current(bool current) {
    if (current) {
        make_current();
    } else {
        wants_current = false;
        if (is_current()) Viewport::get().reset();
    }
}

Vector2 Camera2D::get_target_position() const { return get_global_position() + offset; }

Vector2 Camera2D::get_screen_center_position() const {
    return limited(smoothed_valid ? smoothed : get_target_position());
}

void Camera2D::reset_smoothing() {
    smoothed = get_target_position();
    smoothed_valid = true;
}

void Camera2D::force_update_scroll() {
    if (!smoothed_valid) reset_smoothing();
    if (is_current()) apply_to_viewport();
}

Vector2 Camera2D::limited(Vector2 center) const {
    // zoom must not be zero on either axis. With a 1280x720 view and zoom 2, half is (320, 180); a
    // centre at x 100 with limit_left 0 gives top_left.x -220, raised to 0, so the result is x
    // 320.
    const Vector2 half = Viewport::get().get_size() / zoom * 0.5;
    Vector2 top_left = center - half;
    // Where the limits are closer than the screen is wide, the right and bottom ones win.
    top_left.x = std::max(top_left.x, double(limit_left));
    top_left.x = std::min(top_left.x, limit_right - half.x * 2);
    top_left.y = std::max(top_left.y, double(limit_top));
    top_left.y = std::min(top_left.y, limit_bottom - half.y * 2);
    return top_left + half;
}

void Camera2D::apply_to_viewport() {
    const Vector2 half = Viewport::get().get_size() / zoom * 0.5;
    const Vector2 top_left = get_screen_center_position() - half;
    // A world point p lands at (p - top_left) * zoom, hence the origin is scaled too.
    Viewport::get().set_canvas_transform(Transform2D(Vector2(zoom.x, 0), Vector2(0, zoom.y), -top_left * zoom));
}

}  // namespace engine

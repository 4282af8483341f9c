/*
 * Turns screen touches into a held state, an input action and two signals. The index of the
 * holding finger is the whole state: -1 means free, and press() and release() are the places that
 * change it. Touch and drag events arrive in _input(), are tested in the button's own coordinates,
 * and lead to one of those two.
 */
#include "engine/ui/touch_screen_button.h"

#include "engine/core/app_options.h"
#include "engine/input/input.h"
#include "engine/render/canvas.h"
#include "engine/render/pictures.h"
#include "engine/ui/gui_server.h"
#include "engine/ui/setting_names.h"

namespace engine {

REGISTER_CLASS(TouchScreenButton, "TouchScreenButton")

void TouchScreenButton::bind(Binder<TouchScreenButton>& b) {
    BIND_SETTING(b, texture_normal, "");
    BIND_SETTING(b, texture_pressed, "");
    BIND_SETTING(b, action, "");
    BIND_SETTING(b, passby_press, false);
    BIND_SETTING(b, shape_size, Vector2());
    b.property(
        "visibility_mode", [](const TouchScreenButton* t) { return Variant(t->visibility_mode); },
        [](TouchScreenButton* t, const Variant& v) {
            t->visibility_mode = enum_from_variant(v, {"always", "touchscreen_only"}, t->visibility_mode, "visibility_mode");
        },
        Variant(0));
    BIND_METHOD(b, is_pressed);
    BIND_SIGNAL(b, pressed);
    BIND_SIGNAL(b, released);
}

void TouchScreenButton::_enter_tree() {
    // Hides once on entering; shown() repeats the platform test, so the button stays deaf to
    // touches even if something makes it visible again.
    if (visibility_mode == VISIBILITY_TOUCHSCREEN_ONLY && !app_options().mobile) hide();
}

void TouchScreenButton::_exit_tree() {
    // Without this, a button removed while held would leave its action pressed, since no later
    // touch event would reach it.
    if (is_pressed()) release();
}

Vector2 TouchScreenButton::area() const {
    // A size with just one side set still counts as set; only (0, 0) falls back to the picture.
    return shape_size != Vector2() ? shape_size : pictures::size_of(texture_normal);
}

bool TouchScreenButton::shown() const {
    return is_visible_in_tree() && (visibility_mode == VISIBILITY_ALWAYS || app_options().mobile);
}

bool TouchScreenButton::is_on_button(Vector2 screen) const {
    // Goes back from screen to local space, so the plain rectangle test also holds for a moved,
    // rotated or scaled button.
    const Transform2D to_local = (GuiServer::canvas_to_screen(this) * get_global_transform()).affine_inverse();
    return Rect2(Vector2(), area()).has_point(to_local.xform(screen));
}

void TouchScreenButton::_input(const InputEvent& event) {
    if (auto* t = dynamic_cast<const InputEventScreenTouch*>(&event)) {
        // A second finger is ignored while one holds the button. The release checks the finger but
        // not its position, so lifting it anywhere lets go.
        if (t->pressed && !is_pressed() && shown() && is_on_button(t->position))
            press(t->index);
        else if (!t->pressed && t->index == finger)
            release();
    } else if (auto* d = dynamic_cast<const InputEventScreenDrag*>(&event); d && passby_press) {
        // A hidden button counts as not touched, so the holding finger's next drag releases it.
        const bool on = shown() && is_on_button(d->position);
        if (on && !is_pressed())
            press(d->index);
        else if (!on && d->index == finger)
            release();
    }
}

void TouchScreenButton::press(int index) {
    // Set before the action and the signal, so that handlers already see is_pressed() as true;
    // release() clears it first for the same reason.
    finger = index;
    if (!action.empty()) Input::get().action_press(action);
    queue_redraw();
    emit_signal("pressed");
}

void TouchScreenButton::release() {
    finger = -1;
    if (!action.empty()) Input::get().action_release(action);
    queue_redraw();
    emit_signal("released");
}

void TouchScreenButton::_draw(Canvas& canvas) {
    // The pressed picture is drawn into the same area(), so it takes on the size of the touch area
    // whatever its own size.
    const std::string& name = is_pressed() && !texture_pressed.empty() ? texture_pressed : texture_normal;
    if (Picture p = pictures::get(name)) canvas.draw_texture_rect(p, Rect2(Vector2(), area()));
}

}  // namespace engine

/*
 * Keeps the camera as an object id and looks it up on each request, so no pointer is held between
 * calls. World queries run screen coordinates back through the inverse canvas transform.
 */
#include "engine/render/viewport.h"

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/render/camera_2d.h"

namespace engine {

Viewport& Viewport::get() {
    static Viewport v;
    return v;
}

Rect2 Viewport::get_world_visible_rect() const {
    return canvas_transform.affine_inverse().xform(get_visible_rect());
}

Vector2 Viewport::get_mouse_position() const { return Input::get().get_mouse_position(); }

Camera2D* Viewport::get_camera() const { return dynamic_cast<Camera2D*>(ObjectDB::get(camera)); }

void Viewport::set_camera(Camera2D* c) { camera = c ? c->get_instance_id() : ObjectID(); }

// The size is left as last set.
void Viewport::reset() {
    canvas_transform = Transform2D();
    camera = ObjectID();
}

}  // namespace engine

#pragma once

#include "engine/core/math.h"
#include "engine/core/object_id.h"

namespace engine {

class Camera2D;

/// The game's view: its size in pixels (1280x720, whatever the window) and the canvas transform
/// of the current camera (world to screen). Input and the interface convert pointer positions
/// with it; there is one per process.
class Viewport {
public:
    static Viewport& get();

    /// The view's own rectangle, in screen pixels.
    Rect2 get_visible_rect() const { return {Vector2(), size}; }
    Vector2 get_size() const { return size; }
    void set_size(Vector2 s) { size = s; }
    /// World to screen, for the items outside any canvas layer.
    const Transform2D& get_canvas_transform() const { return canvas_transform; }
    void set_canvas_transform(const Transform2D& t) { canvas_transform = t; }
    Vector2 screen_to_world(Vector2 screen) const { return canvas_transform.affine_inverse().xform(screen); }
    Vector2 world_to_screen(Vector2 world) const { return canvas_transform.xform(world); }
    /// The part of the world that is on screen.
    Rect2 get_world_visible_rect() const;
    /// The pointer in screen pixels, and in the world.
    Vector2 get_mouse_position() const;
    Vector2 get_global_mouse_position() const { return screen_to_world(get_mouse_position()); }

    /// The camera that places the world on screen, or nullptr.
    Camera2D* get_camera() const;
    void set_camera(Camera2D* camera);
    /// Back to no camera and the identity transform (a new game, tests).
    void reset();

private:
    Vector2 size{1280, 720};
    Transform2D canvas_transform;
    ObjectID camera;
};

}  // namespace engine

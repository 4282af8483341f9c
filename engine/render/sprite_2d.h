#pragma once

#include <string>

#include "engine/render/canvas.h"
#include "engine/render/sprite_material.h"
#include "engine/scene/node2d.h"

namespace engine {

/// A picture by name, optionally a region of it or one frame of a sheet of hframes x vframes,
/// centred on the node (or with its corner there), shifted by `offset`, mirrored by the flips.
class Sprite2D : public Node2D, public SpriteMaterial {
    GCLASS(Sprite2D, Node2D)
public:
    static void bind(Binder<Sprite2D>& b);

    std::string texture;  // picture name ("sprites/part_head"); empty: nothing drawn
    bool centered = true;
    Vector2 offset;
    bool flip_h = false, flip_v = false;
    int hframes = 1, vframes = 1, frame = 0;
    bool region_enabled = false;
    Rect2 region_rect;

    void set_texture(const std::string& name) { texture = name; }
    const std::string& get_texture() const { return texture; }
    /// The picture's size in pixels ((0, 0) without one).
    Vector2 get_texture_size() const;
    /// The drawn rectangle in the node's space.
    Rect2 get_rect() const;

    void _draw(Canvas& canvas) override;

    /// Draws `region` of `picture` as a sprite does (shared with the animated sprite).
    static void draw_frame(Canvas& canvas, const Picture& picture, const Rect2& region, Vector2 offset, bool centered,
                           bool flip_h, bool flip_v, const SpriteMaterial& material);

private:
    /// The part of the picture shown now, in its pixels.
    Rect2 frame_region(Vector2 picture_size) const;
};

}  // namespace engine

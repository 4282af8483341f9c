/*
 * Draws a picture, or a region or sheet frame of it, with an optional material. frame_region picks
 * the source rectangle, and both get_rect and _draw take their size from it, so the reported and
 * drawn rectangles agree.
 */
#include "engine/render/sprite_2d.h"

#include <algorithm>

#include "engine/render/pictures.h"

namespace engine {

REGISTER_CLASS(Sprite2D, "Sprite2D")

void Sprite2D::bind(Binder<Sprite2D>& b) {
    BIND_SETTING(b, texture, "");
    BIND_SETTING(b, centered, true);
    BIND_SETTING(b, offset, Vector2());
    BIND_SETTING(b, flip_h, false);
    BIND_SETTING(b, flip_v, false);
    BIND_SETTING(b, hframes, 1);
    BIND_SETTING(b, vframes, 1);
    BIND_SETTING(b, frame, 0);
    BIND_SETTING(b, region_enabled, false);
    BIND_SETTING(b, region_rect, Rect2());
    SpriteMaterial::bind_material(b);
    BIND_METHOD(b, set_texture);
    BIND_METHOD(b, get_texture);
    BIND_METHOD(b, get_texture_size);
    BIND_METHOD(b, get_rect);
}

Vector2 Sprite2D::get_texture_size() const { return pictures::size_of(texture); }

Rect2 Sprite2D::frame_region(Vector2 picture_size) const {
    const Rect2 area = region_enabled ? region_rect : Rect2(Vector2(), picture_size);
    // At least one column and one row keep the divisions below valid, and the clamp keeps the
    // frame inside the sheet.
    const int h = std::max(hframes, 1), v = std::max(vframes, 1);
    const int f = std::clamp(frame, 0, h * v - 1);
    const Vector2 size = area.size / Vector2(h, v);
    // Frames run along the rows: frame 5 of a 4 x 2 sheet on a 128x64 picture is column 1, row 1,
    // so the region is 32x32 at (32, 32).
    return {area.position + Vector2(f % h, f / h) * size, size};
}

Rect2 Sprite2D::get_rect() const {
    const Vector2 size = frame_region(get_texture_size()).size;
    return {offset - (centered ? size * 0.5 : Vector2()), size};
}

void Sprite2D::_draw(Canvas& canvas) {
    const Picture picture = pictures::get(texture);
    if (!picture) return;
    draw_frame(canvas, picture, frame_region(picture->get_size()), offset, centered, flip_h, flip_v, *this);
}

void Sprite2D::draw_frame(Canvas& canvas, const Picture& picture, const Rect2& region, Vector2 offset, bool centered,
                          bool flip_h, bool flip_v, const SpriteMaterial& material) {
    const Rect2 rect(offset - (centered ? region.size * 0.5 : Vector2()), region.size);
    // Holds the material's values for the length of this call; the pointer passed on is either
    // null or points here.
    CanvasMaterial storage;
    canvas.draw_texture_rect_region(picture, rect, region, Color(), flip_h, flip_v, material.canvas_material(storage));
}

}  // namespace engine

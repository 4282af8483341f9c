/*
 * Places one picture in the control's rectangle by the stretch mode. For all modes but tiling,
 * picture_rect() gives the target and a single draw call fills it with the whole picture; tiling
 * repeats the picture from the top left corner instead. Changing the texture or `expand` also
 * renews the minimum size.
 */
#include "engine/ui/texture_rect.h"

#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/pictures.h"
#include "engine/ui/setting_names.h"

namespace engine {

REGISTER_CLASS(TextureRect, "TextureRect")

TextureRect::TextureRect() { mouse_filter = MOUSE_FILTER_PASS; }

void TextureRect::bind(Binder<TextureRect>& b) {
    b.property("texture", &TextureRect::get_texture, &TextureRect::set_texture, "");
    b.property("expand", [](const TextureRect* t) { return t->expand; },
               [](TextureRect* t, bool v) { t->expand = v; t->update_minimum_size(); }, false);
    b.property(
        "stretch_mode", [](const TextureRect* t) { return Variant(t->stretch_mode); },
        [](TextureRect* t, const Variant& v) {
            // The names must keep the order of the StretchMode enumerators, since the number is
            // compared with them later.
            t->stretch_mode = enum_from_variant(v, {"scale", "tile", "keep", "keep_centered", "keep_aspect",
                                                    "keep_aspect_centered", "keep_aspect_covered"},
                                                t->stretch_mode, "stretch_mode");
        },
        Variant(0));
    BIND_SETTING(b, flip_h, false);
    BIND_SETTING(b, flip_v, false);
}

void TextureRect::set_texture(const std::string& name) {
    texture = name;
    queue_redraw();
    update_minimum_size();
}

Vector2 TextureRect::_get_minimum_size() const { return expand ? Vector2() : pictures::size_of(texture); }

Rect2 TextureRect::picture_rect() const {
    const Vector2 box = get_size(), pic = pictures::size_of(texture);
    // The aspect modes divide by these sizes, so an empty picture ends here with an empty
    // rectangle.
    if (pic.x <= 0 || pic.y <= 0) return {};
    switch (stretch_mode) {
    case STRETCH_KEEP: return {Vector2(), pic};
    // Rounded down to keep the picture on whole pixels: a picture 50 wide in a box 101 wide starts
    // at 25, not 25.5. A picture larger than the box gets a negative start and sticks out on both
    // sides.
    case STRETCH_KEEP_CENTERED: return {((box - pic) * 0.5).floor(), pic};
    case STRETCH_KEEP_ASPECT:
    case STRETCH_KEEP_ASPECT_CENTERED:
    case STRETCH_KEEP_ASPECT_COVERED: {
        // The smaller ratio fits the picture inside the box, the larger one covers the box. For a
        // 100x50 picture in a 200x200 box, min gives 2 and a size of 200x100 (centred at y 50),
        // max gives 4 and 400x200 (centred at x -100).
        const double fit = stretch_mode == STRETCH_KEEP_ASPECT_COVERED ? std::max(box.x / pic.x, box.y / pic.y)
                                                                       : std::min(box.x / pic.x, box.y / pic.y);
        const Vector2 size = pic * fit;
        return {stretch_mode == STRETCH_KEEP_ASPECT ? Vector2() : (box - size) * 0.5, size};
    }
    // Scale and tile both end here, as does any number outside the enum.
    default: return {Vector2(), box};
    }
}

void TextureRect::_draw(Canvas& canvas) {
    Picture p = pictures::get(texture);
    if (!p) return;
    const Vector2 pic = pictures::size_of(texture);
    if (stretch_mode != STRETCH_TILE) {
        canvas.draw_texture_rect_region(p, picture_rect(), Rect2(Vector2(), pic), Color(), flip_h, flip_v);
        return;
    }
    const Vector2 box = get_size();
    for (double y = 0; y < box.y; y += pic.y)
        for (double x = 0; x < box.x; x += pic.x) {
            // Target and source are cut alike at the right and bottom edges, so the pixels keep
            // their size: a box 250 wide with a picture 100 wide gets tiles of 100, 100 and 50.
            const Vector2 part(std::min(pic.x, box.x - x), std::min(pic.y, box.y - y));
            canvas.draw_texture_rect_region(p, Rect2(Vector2(x, y), part), Rect2(Vector2(), part), Color(), flip_h, flip_v);
        }
}

}  // namespace engine

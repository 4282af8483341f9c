/*
 * Draws up to three pictures on top of each other, the middle one cut to the range's current
 * ratio. The cut is worked out in the progress picture's own pixels, then scaled into the area
 * that picture covers, so both drawing sizes share one calculation. Without stretching, the
 * largest picture decides the minimum size.
 */
#include "engine/ui/texture_progress_bar.h"

#include "engine/render/canvas.h"
#include "engine/render/pictures.h"
#include "engine/ui/setting_names.h"

namespace engine {

REGISTER_CLASS(TextureProgressBar, "TextureProgressBar")

TextureProgressBar::TextureProgressBar() { mouse_filter = MOUSE_FILTER_PASS; }

void TextureProgressBar::bind(Binder<TextureProgressBar>& b) {
    BIND_SETTING(b, texture_under, "");
    BIND_SETTING(b, texture_progress, "");
    BIND_SETTING(b, texture_over, "");
    b.property(
        "fill_mode", [](const TextureProgressBar* t) { return Variant(t->fill_mode); },
        [](TextureProgressBar* t, const Variant& v) {
            // The names must keep the order of the FillMode enumerators, as progress_region()
            // switches on the resulting number.
            t->fill_mode = enum_from_variant(v, {"left_to_right", "right_to_left", "top_to_bottom", "bottom_to_top"},
                                             t->fill_mode, "fill_mode");
        },
        Variant(0));
    BIND_SETTING(b, tint_under, Color(1, 1, 1, 1));
    BIND_SETTING(b, tint_progress, Color(1, 1, 1, 1));
    BIND_SETTING(b, tint_over, Color(1, 1, 1, 1));
    BIND_SETTING(b, nine_patch_stretch, false);
}

Rect2 TextureProgressBar::progress_region() const {
    const Vector2 size = pictures::size_of(texture_progress);
    const double r = get_as_ratio();
    switch (fill_mode) {
    // The two reversed modes move the start as well as the size, so the far edge stays put: at
    // ratio 0.25 a picture 200 wide gives x 150 and width 50.
    case FILL_RIGHT_TO_LEFT: return {size.x * (1 - r), 0, size.x * r, size.y};
    case FILL_TOP_TO_BOTTOM: return {0, 0, size.x, size.y * r};
    case FILL_BOTTOM_TO_TOP: return {0, size.y * (1 - r), size.x, size.y * r};
    // Covers left to right and any number outside the enum.
    default: return {0, 0, size.x * r, size.y};
    }
}

Vector2 TextureProgressBar::_get_minimum_size() const {
    // Stretched pictures fit any box, so they ask for no room.
    if (nine_patch_stretch) return {};
    Vector2 m;
    for (const std::string* name : {&texture_under, &texture_progress, &texture_over}) {
        const Vector2 s = pictures::size_of(*name);
        // Width and height are taken separately: pictures of 100x10 and 80x20 give 100x20.
        m = {std::max(m.x, s.x), std::max(m.y, s.y)};
    }
    return m;
}

void TextureProgressBar::_draw(Canvas& canvas) {
    const Vector2 box = get_size();
    // Pictures at their own size unless stretched; the progress region maps into the same box.
    auto area = [&](const std::string& name) { return nine_patch_stretch ? box : pictures::size_of(name); };
    if (Picture under = pictures::get(texture_under)) canvas.draw_texture_rect(under, Rect2(Vector2(), area(texture_under)), tint_under);
    if (Picture progress = pictures::get(texture_progress)) {
        const Vector2 pic = pictures::size_of(texture_progress), to = area(texture_progress);
        const Rect2 region = progress_region();
        // Box pixels per picture pixel, 1 on each axis when not stretched. A 200x20 picture in a
        // 400x20 box gives (2, 1), so a region 50 wide is drawn 100 wide. An empty picture gives 0
        // instead of a division by zero.
        const Vector2 k(pic.x > 0 ? to.x / pic.x : 0, pic.y > 0 ? to.y / pic.y : 0);
        canvas.draw_texture_rect_region(progress, Rect2(region.position * k, region.size * k), region, tint_progress);
    }
    if (Picture over = pictures::get(texture_over)) canvas.draw_texture_rect(over, Rect2(Vector2(), area(texture_over)), tint_over);
}

}  // namespace engine

/*
 * Draws a picture with additive blending, centred on the node plus its offset, with size and
 * brightness taken from the settings bound here.
 */
#include "engine/render/point_light_2d.h"

#include "engine/core/class_db.h"
#include "engine/render/canvas.h"
#include "engine/render/pictures.h"

namespace engine {

REGISTER_CLASS(PointLight2D, "PointLight2D")

void PointLight2D::bind(Binder<PointLight2D>& b) {
    BIND_SETTING(b, enabled, true);
    BIND_SETTING(b, texture, "");
    BIND_SETTING(b, color, Color(1, 1, 1, 1));
    BIND_SETTING(b, energy, 1.0);
    BIND_SETTING(b, texture_scale, 1.0);
    BIND_SETTING(b, offset, Vector2());
}

void PointLight2D::_draw(Canvas& canvas) {
    if (!enabled || energy <= 0) return;
    const Picture picture = pictures::get(texture.empty() ? "light" : texture);
    if (!picture) return;
    const Vector2 size = picture->get_size() * texture_scale;
    // Energy scales only r, g and b, so the result may pass 1: (1, 0.5, 0.25) at energy 2 gives
    // (2, 1, 0.5), with alpha unchanged.
    const Color light(color.r * energy, color.g * energy, color.b * energy, color.a);
    canvas.set_blend_mode(BlendMode::ADD);
    canvas.draw_texture_rect(picture, Rect2(offset - size * 0.5, size), light);
}

}  // namespace engine

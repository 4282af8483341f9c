/*
 * Draws one picture for the button's current state and, when focused, a second one over it. Every
 * texture property shares one setter template that stores the name, then asks for a new minimum
 * size and a redraw. On drawing, the draw mode from the base class picks a name, and an empty name
 * gives way to the normal picture.
 */
#include "engine/ui/texture_button.h"

#include "engine/render/canvas.h"
#include "engine/render/pictures.h"

namespace engine {

REGISTER_CLASS(TextureButton, "TextureButton")

namespace {

// The member pointer is a template argument, so the two lambdas can use it without capturing
// anything.
template <std::string TextureButton::*M>
void bind_texture(Binder<TextureButton>& b, const char* name) {
    b.property(name, [](const TextureButton* t) { return t->*M; },
               [](TextureButton* t, const std::string& v) { t->*M = v; t->update_minimum_size(); t->queue_redraw(); },
               "");
}

// Returns a reference to one of its arguments, so both must outlive the result; the callers pass
// members of the button.
const std::string& or_normal(const std::string& state, const std::string& normal) {
    return state.empty() ? normal : state;
}

}  // namespace

void TextureButton::bind(Binder<TextureButton>& b) {
    bind_texture<&TextureButton::texture_normal>(b, "texture_normal");
    bind_texture<&TextureButton::texture_pressed>(b, "texture_pressed");
    bind_texture<&TextureButton::texture_hover>(b, "texture_hover");
    bind_texture<&TextureButton::texture_disabled>(b, "texture_disabled");
    bind_texture<&TextureButton::texture_focused>(b, "texture_focused");
    // Redoes only the minimum size, because drawing doesn't read this flag.
    b.property("ignore_texture_size", [](const TextureButton* t) { return t->ignore_texture_size; },
               [](TextureButton* t, bool v) { t->ignore_texture_size = v; t->update_minimum_size(); }, false);
    BIND_SETTING(b, flip_h, false);
    BIND_SETTING(b, flip_v, false);
}

const std::string& TextureButton::current_texture() const {
    switch (get_draw_mode()) {
    case DRAW_PRESSED:
    case DRAW_HOVER_PRESSED: return or_normal(texture_pressed, texture_normal);
    case DRAW_HOVER: return or_normal(texture_hover, texture_normal);
    case DRAW_DISABLED: return or_normal(texture_disabled, texture_normal);
    case DRAW_NORMAL: break;
    }
    return texture_normal;
}

Vector2 TextureButton::_get_minimum_size() const {
    // Only the normal picture counts, so the layout doesn't shift when the state changes.
    return ignore_texture_size ? Vector2() : pictures::size_of(texture_normal);
}

void TextureButton::_draw(Canvas& canvas) {
    const Rect2 r(Vector2(), get_size());
    if (Picture p = pictures::get(current_texture())) {
        const Vector2 size = pictures::size_of(current_texture());
        // The region is the whole picture, stretched over the button: a 32x32 picture on a 64x32
        // button comes out twice as wide.
        canvas.draw_texture_rect_region(p, r, Rect2(Vector2(), size), Color(), flip_h, flip_v);
    }
    // Drawn last so that it lies over the state picture, and without the flips.
    if (has_focus() && !texture_focused.empty())
        if (Picture f = pictures::get(texture_focused)) canvas.draw_texture_rect(f, r);
}

}  // namespace engine

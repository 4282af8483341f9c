#pragma once

#include <string>

#include "engine/ui/control.h"

namespace engine {

/// A picture (by name) in a rectangle: stretched, tiled, at its size, or scaled keeping its
/// aspect. Its minimum size is the picture's unless `expand`.
class TextureRect : public Control {
    GCLASS(TextureRect, Control)
public:
    enum StretchMode {
        STRETCH_SCALE, STRETCH_TILE, STRETCH_KEEP, STRETCH_KEEP_CENTERED,
        STRETCH_KEEP_ASPECT, STRETCH_KEEP_ASPECT_CENTERED, STRETCH_KEEP_ASPECT_COVERED,
    };

    TextureRect();
    static void bind(Binder<TextureRect>& b);

    const std::string& get_texture() const { return texture; }
    void set_texture(const std::string& name);
    bool expand = false;
    int stretch_mode = STRETCH_SCALE;
    bool flip_h = false, flip_v = false;

    /// Where the picture goes in the rectangle (for the tiled mode: the whole rectangle).
    Rect2 picture_rect() const;

    Vector2 _get_minimum_size() const override;
    void _draw(Canvas& canvas) override;

private:
    std::string texture;
};

}  // namespace engine

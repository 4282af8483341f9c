#pragma once

#include <string>

#include "engine/ui/range.h"

namespace engine {

/// A bar drawn with pictures (by name): the under picture whole, the progress picture cut to
/// the value in the fill direction, the over picture whole on top.
class TextureProgressBar : public Range {
    GCLASS(TextureProgressBar, Range)
public:
    enum FillMode { FILL_LEFT_TO_RIGHT, FILL_RIGHT_TO_LEFT, FILL_TOP_TO_BOTTOM, FILL_BOTTOM_TO_TOP };

    TextureProgressBar();
    static void bind(Binder<TextureProgressBar>& b);

    std::string texture_under, texture_progress, texture_over;
    int fill_mode = FILL_LEFT_TO_RIGHT;
    Color tint_under, tint_progress, tint_over;
    /// Stretch the pictures over the rectangle instead of drawing them at their size.
    bool nine_patch_stretch = false;

    /// The part of the progress picture shown at the current value, in its own pixels.
    Rect2 progress_region() const;

    Vector2 _get_minimum_size() const override;
    void _draw(Canvas& canvas) override;
};

}  // namespace engine

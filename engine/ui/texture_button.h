#pragma once

#include <string>

#include "engine/ui/base_button.h"

namespace engine {

/// A button drawn with pictures (by name) for its states; a state without one falls back to
/// the normal picture. Its minimum size is the normal picture's unless `ignore_texture_size`.
class TextureButton : public BaseButton {
    GCLASS(TextureButton, BaseButton)
public:
    static void bind(Binder<TextureButton>& b);

    std::string texture_normal, texture_pressed, texture_hover, texture_disabled, texture_focused;
    bool ignore_texture_size = false;
    bool flip_h = false, flip_v = false;

    /// The picture the current state shows.
    const std::string& current_texture() const;

    Vector2 _get_minimum_size() const override;
    void _draw(Canvas& canvas) override;
};

}  // namespace engine

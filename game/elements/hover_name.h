#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/ui/texture_button.h"

namespace game {

/// A place on a map whose name shows while the pointer is over it `elements/hover_name`: a
/// texture button with the label `name_label`.
class HoverName : public engine::TextureButton {
    GCLASS(HoverName, engine::TextureButton)

public:
    double name_position = -28.0;  // the label's height over the button
    std::string name_text;
    engine::Color color{1, 1, 1, 1};

    void _ready() override;

    void update_position();
    void update_name();
    void update_color();
    void toggle_name(bool what);

    void _on_mouse_entered();
    void _on_mouse_exited();

    static void bind(engine::Binder<HoverName>& b);

private:
    engine::Control* label() const;
};

}  // namespace game

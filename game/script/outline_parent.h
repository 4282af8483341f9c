#pragma once

#include "engine/ui/texture_button.h"

namespace game {

/// The pointer area of a numbered pin `script/outline_parent`: the pin (its parent) is named with
/// three letters and its number ("pin12"). While the pointer is over it the pin is outlined and
/// the line between it and the pin the player stands at (`pinLocation` of `g`) shows: the line
/// "line<low>-<high>" beside the pin.
class OutlineParent : public engine::TextureButton {
    GCLASS(OutlineParent, engine::TextureButton)

public:
    static constexpr double OUTLINE_WIDTH = 1.0;  // px

    int thisPin = 0;

    void _ready() override;

    void show_outline();
    void hide_outline();

    void _on_mouse_entered();
    void _on_mouse_exited();

    static void bind(engine::Binder<OutlineParent>& b);

private:
    void outline(bool shown);
};

}  // namespace game

#pragma once

#include <string>

#include "engine/ui/control.h"

namespace game {

/// A squad-order button `ui/command_slot`: its button `button` emits `command_pressed`; the
/// labels `key` and `ctrl` name the order's key on desktops, and an optional icon scene sits on
/// its `bg`. It grows a little while the pointer is over the button.
class CommandSlot : public engine::Control {
    GCLASS(CommandSlot, engine::Control)

public:
    static constexpr double HOVER_GROWTH = 0.05;  // added to the scale on both axes

    std::string key;
    std::string icon_scene;
    bool with_control = true;

    void _ready() override;
    void _on_button_pressed();
    void _on_button_mouse_entered();
    void _on_button_mouse_exited();

    static void bind(engine::Binder<CommandSlot>& b);

private:
    void show_key_hint();
    void add_icon();

    engine::Vector2 start_scale{1, 1};
};

}  // namespace game

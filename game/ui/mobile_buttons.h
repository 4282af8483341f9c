#pragma once

#include <string>

#include "engine/input/input_event.h"
#include "engine/ui/texture_button.h"

namespace game {

/// A touch action button `ui/mobile_buttons`: holds its `action_name` pressed while it is held.
/// On a desktop the pointer presses it; on a phone it follows the first finger that touches it,
/// so several buttons work at once: another finger on it changes nothing, and the finger holds
/// the action until it lifts, also when it slides off or the game is paused meanwhile. It
/// presses nothing while the game is paused.
class MobileButtons : public engine::TextureButton {
    GCLASS(MobileButtons, engine::TextureButton)

public:
    std::string action_name;

    void _ready() override;
    void _input(const engine::InputEvent& event) override;
    void _on_button_down();
    void _on_button_up();

    /// The finger holding the button on a phone, or -1.
    int get_finger() const { return finger; }

    static void bind(engine::Binder<MobileButtons>& b);

protected:
    void _exit_tree() override;

private:
    bool on_phone() const;
    bool paused() const;
    bool covers(engine::Vector2 screen) const;
    void press();
    void release();

    int finger = -1;
};

}  // namespace game

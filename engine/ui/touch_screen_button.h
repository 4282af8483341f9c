#pragma once

#include <string>

#include "engine/scene/node2d.h"

namespace engine {

/// A touch area drawn with a picture: while a finger holds it, its `action` is pressed (and
/// `pressed` / `released` tell). Each button follows the one finger that went down on it, so
/// several buttons work at once; sliding that finger off does not release unless
/// `passby_press`, which also presses when a finger slides on. With visibility mode
/// "touchscreen_only" it shows and reacts only on phones.
class TouchScreenButton : public Node2D {
    GCLASS(TouchScreenButton, Node2D)
public:
    enum VisibilityMode { VISIBILITY_ALWAYS, VISIBILITY_TOUCHSCREEN_ONLY };

    static void bind(Binder<TouchScreenButton>& b);

    std::string texture_normal, texture_pressed;
    std::string action;
    bool passby_press = false;
    int visibility_mode = VISIBILITY_ALWAYS;
    /// The touch area from the origin; the normal picture's size when zero.
    Vector2 shape_size;

    bool is_pressed() const { return finger >= 0; }
    /// The finger holding the button, or -1.
    int get_finger() const { return finger; }
    /// Whether a point of the screen lies on the button.
    bool is_on_button(Vector2 screen) const;

    void _input(const InputEvent& event) override;
    void _draw(Canvas& canvas) override;

protected:
    void _enter_tree() override;
    void _exit_tree() override;

private:
    Vector2 area() const;
    bool shown() const;
    void press(int index);
    void release();

    int finger = -1;
};

}  // namespace engine

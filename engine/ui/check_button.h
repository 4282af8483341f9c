#pragma once

#include "engine/ui/button.h"

namespace engine {

/// A toggle: a text with an on/off switch at the right end; `toggled` tells the new state.
class CheckButton : public Button {
    GCLASS(CheckButton, Button)
public:
    static constexpr Vector2 SWITCH_SIZE{36, 18};  // px

    CheckButton();

    Vector2 _get_minimum_size() const override;
    void _draw(Canvas& canvas) override;
};

/// A toggle drawn as a box that is ticked when on.
class CheckBox : public Button {
    GCLASS(CheckBox, Button)
public:
    static constexpr double BOX_SIZE = 16;  // px

    CheckBox();

    Vector2 _get_minimum_size() const override;
    void _draw(Canvas& canvas) override;
};

}  // namespace engine

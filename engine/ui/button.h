#pragma once

#include <string>

#include "engine/render/text.h"
#include "engine/ui/base_button.h"

namespace engine {

/// A button with a text on a filled backing that shows its state (normal, hover, pressed,
/// disabled); `flat` draws the text only.
class Button : public BaseButton {
    GCLASS(Button, BaseButton)
public:
    static constexpr double PADDING = 8.0;  // px between the text and the edges

    static void bind(Binder<Button>& b);

    const std::string& get_text() const { return text; }
    void set_text(const std::string& t);
    bool flat = false;
    int alignment = HORIZONTAL_ALIGNMENT_CENTER;
    TextStyle style;

    Vector2 _get_minimum_size() const override;
    void _draw(Canvas& canvas) override;

protected:
    /// The backing colour of the current state.
    Color backing_color() const;

private:
    std::string text;
};

}  // namespace engine

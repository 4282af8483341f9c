#pragma once

#include <string>

#include "engine/render/text.h"
#include "engine/ui/control.h"

namespace engine {

/// A text: aligned in its rectangle, wrapped to its width when `autowrap`, and shown up to
/// `visible_characters` characters (all when negative) so it can be typed out.
class Label : public Control {
    GCLASS(Label, Control)
public:
    Label();
    static void bind(Binder<Label>& b);

    const std::string& get_text() const { return text; }
    void set_text(const std::string& t);
    int get_font_size() const { return style.font_size; }
    void set_font_size(int size);
    bool get_autowrap() const { return autowrap; }
    void set_autowrap(bool on);
    int horizontal_alignment = HORIZONTAL_ALIGNMENT_LEFT;
    int vertical_alignment = VERTICAL_ALIGNMENT_TOP;
    int visible_characters = -1;
    /// The share of the characters shown (1 when all are).
    double get_visible_ratio() const;
    void set_visible_ratio(double ratio);
    /// Characters of the text (what visible_characters counts).
    int get_total_character_count() const;
    TextStyle style;

    Vector2 _get_minimum_size() const override;
    void _draw(Canvas& canvas) override;

private:
    std::string text;
    bool autowrap = false;
};

}  // namespace engine

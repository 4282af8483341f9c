#pragma once

#include "engine/render/text.h"
#include "engine/ui/range.h"

namespace engine {

/// A bar filled from the left in proportion to its value, with the percentage on it when
/// `show_percentage`.
class ProgressBar : public Range {
    GCLASS(ProgressBar, Range)
public:
    ProgressBar();
    static void bind(Binder<ProgressBar>& b);

    bool show_percentage = true;
    Color bg_color{0.15, 0.15, 0.17, 0.9};
    Color fill_color{0.75, 0.2, 0.2, 1};
    TextStyle style;

    Vector2 _get_minimum_size() const override;
    void _draw(Canvas& canvas) override;
};

}  // namespace engine

#pragma once

#include "engine/ui/control.h"

namespace engine {

/// A rectangle filled with one colour.
class ColorRect : public Control {
    GCLASS(ColorRect, Control)
public:
    static void bind(Binder<ColorRect>& b);

    Color color{1, 1, 1, 1};

    void _draw(Canvas& canvas) override;
};

}  // namespace engine

#pragma once

#include "engine/ui/control.h"

namespace engine {

/// A filled backing rectangle with an optional border.
class Panel : public Control {
    GCLASS(Panel, Control)
public:
    static void bind(Binder<Panel>& b);

    Color bg_color{0.1, 0.1, 0.12, 0.85};
    Color border_color{0.8, 0.8, 0.8, 1};
    double border_width = 0.0;  // px

    void _draw(Canvas& canvas) override;
};

}  // namespace engine

#pragma once

#include <vector>

#include "engine/ui/control.h"

namespace engine {

/// A control that places its children itself (their anchors and offsets are its business).
class Container : public Control {
    GCLASS(Container, Control)
public:
    static void bind(Binder<Container>& b);

    /// Lays the children out again now; the container's own minimum size follows them first.
    void queue_sort();
    /// The children it lays out: visible controls that are not top level, in child order.
    std::vector<Control*> get_laid_out_children() const;
    /// Places `child` in `slot` by the child's size flags.
    static void fit_child_in_rect(Control* child, const Rect2& slot);

protected:
    virtual void _sort_children() {}
    void _resized() override { queue_sort(); }

private:
    bool sorting = false;
};

}  // namespace engine

/*
 * Insets all laid-out children by the same four margins. The margins enter both the minimum size,
 * which tells the parent how much to give, and the sort, which takes them off again, so the two
 * sums must stay in step.
 */
#include "engine/ui/margin_container.h"

#include <algorithm>

namespace engine {

REGISTER_CLASS(MarginContainer, "MarginContainer")

void MarginContainer::bind(Binder<MarginContainer>& b) {
    // The member pointer is captured by value because the accessors are kept after this function
    // returns.
    const auto margin = [&b](const char* name, double MarginContainer::*side) {
        b.property(name, [side](const MarginContainer* c) { return c->*side; },
                   [side](MarginContainer* c, double v) { c->*side = v; c->queue_sort(); }, 0.0);
    };
    margin("margin_left", &MarginContainer::margin_left);
    margin("margin_top", &MarginContainer::margin_top);
    margin("margin_right", &MarginContainer::margin_right);
    margin("margin_bottom", &MarginContainer::margin_bottom);
}

Vector2 MarginContainer::_get_minimum_size() const {
    Vector2 largest;
    for (Control* c : get_laid_out_children()) {
        const Vector2 m = c->get_combined_minimum_size();
        // Each axis is taken separately: children of 100x20 and 40x60 need 100x60.
        largest = Vector2(std::max(largest.x, m.x), std::max(largest.y, m.y));
    }
    return largest + Vector2(margin_left + margin_right, margin_top + margin_bottom);
}

void MarginContainer::_sort_children() {
    const Vector2 size = get_size();
    // Margins wider than the container give an empty rectangle, not a negative one.
    const Rect2 inner(margin_left, margin_top, std::max(0.0, size.x - margin_left - margin_right),
                      std::max(0.0, size.y - margin_top - margin_bottom));
    for (Control* c : get_laid_out_children())
        fit_child_in_rect(c, inner);
}

}  // namespace engine

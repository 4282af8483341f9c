/*
 * Lays out a container's children as a grid, filling each row from left to right. The minimum size
 * and the sorting both start from the same measuring pass, which turns the children into one slot
 * per column and one per row. Sorting then has distribute turn the slots into spans for the
 * current size and fits child i into column i % n and row i / n.
 */
#include "engine/ui/grid_container.h"

namespace engine {

REGISTER_CLASS(GridContainer, "GridContainer")

namespace {

// n slots have n - 1 gaps: minimums 10, 20 and 30 with separation 4 give 60 + 8 = 68. With no
// slots the unsigned size() - 1 would wrap, hence the separate case.
double total(const std::vector<LayoutSlot>& slots, double separation) {
    double sum = 0.0;
    for (const LayoutSlot& s : slots) sum += s.min;
    return slots.empty() ? 0.0 : sum + separation * static_cast<double>(slots.size() - 1);
}

}  // namespace

void GridContainer::bind(Binder<GridContainer>& b) {
    b.property("columns", [](const GridContainer* c) { return c->columns; },
               [](GridContainer* c, int v) { c->columns = std::max(1, v); c->queue_sort(); }, 1);
    b.property("h_separation", [](const GridContainer* c) { return c->h_separation; },
               [](GridContainer* c, int v) { c->h_separation = v; c->queue_sort(); }, 4);
    b.property("v_separation", [](const GridContainer* c) { return c->v_separation; },
               [](GridContainer* c, int v) { c->v_separation = v; c->queue_sort(); }, 4);
}

void GridContainer::measure(std::vector<LayoutSlot>& cols, std::vector<LayoutSlot>& rows) const {
    const std::vector<Control*> children = get_laid_out_children();
    // No more columns than children, so unused ones add no separation, but at least one to keep
    // the divisions below valid. The public field can be set past the property's clamp, so it is
    // clamped again.
    const size_t n_cols = std::min<size_t>(std::max(1, columns), std::max<size_t>(1, children.size()));
    cols.assign(children.empty() ? 0 : n_cols, LayoutSlot{});
    // Rounds up: 5 children in 3 columns give (5 + 2) / 3 = 2 rows.
    rows.assign((children.size() + n_cols - 1) / n_cols, LayoutSlot{});
    for (size_t i = 0; i < children.size(); ++i) {
        const Vector2 m = children[i]->get_combined_minimum_size();
        LayoutSlot& col = cols[i % n_cols];
        LayoutSlot& row = rows[i / n_cols];
        col.min = std::max(col.min, m.x);
        row.min = std::max(row.min, m.y);
        col.expand = col.expand || (children[i]->get_size_flags_horizontal() & SIZE_EXPAND);
        row.expand = row.expand || (children[i]->get_size_flags_vertical() & SIZE_EXPAND);
    }
}

Vector2 GridContainer::_get_minimum_size() const {
    std::vector<LayoutSlot> cols, rows;
    measure(cols, rows);
    return {total(cols, h_separation), total(rows, v_separation)};
}

void GridContainer::_sort_children() {
    std::vector<LayoutSlot> cols, rows;
    measure(cols, rows);
    if (cols.empty()) return;
    const std::vector<Span> xs = distribute(cols, get_size().x, h_separation);
    const std::vector<Span> ys = distribute(rows, get_size().y, v_separation);
    const std::vector<Control*> children = get_laid_out_children();
    for (size_t i = 0; i < children.size(); ++i) {
        const Span& x = xs[i % cols.size()];
        const Span& y = ys[i / cols.size()];
        fit_child_in_rect(children[i], Rect2(x.begin, y.begin, x.length, y.length));
    }
}

}  // namespace engine

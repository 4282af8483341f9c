/*
 * Runs the layout pass that containers share: bring the minimum size up to date, let the subclass
 * place its children in _sort_children, then emit sort_children.
 */
#include "engine/ui/container.h"

namespace engine {

REGISTER_CLASS(Container, "Container")

void Container::bind(Binder<Container>& b) {
    BIND_METHOD(b, queue_sort);
    BIND_SIGNAL(b, sort_children);
}

void Container::queue_sort() {
    // Placing a child can resize this container, which asks for a sort again: one is enough.
    if (sorting) return;
    sorting = true;
    // Can resize this container and lead back here through _resized, so `sorting` must already be
    // set.
    update_minimum_size();
    _sort_children();
    sorting = false;
    // Emitted with the flag cleared, so a handler may start another sort.
    emit_signal("sort_children");
}

std::vector<Control*> Container::get_laid_out_children() const {
    std::vector<Control*> out;
    for (Node* child : get_children())
        if (auto* c = dynamic_cast<Control*>(child); c && c->is_visible() && !c->top_level) out.push_back(c);
    return out;
}

void Container::fit_child_in_rect(Control* child, const Rect2& slot) {
    const Vector2 min = child->get_combined_minimum_size();
    const Span h = place_in_span({slot.position.x, slot.size.x}, min.x, child->get_size_flags_horizontal());
    const Span v = place_in_span({slot.position.y, slot.size.y}, min.y, child->get_size_flags_vertical());
    // set_rect also ends any anchor preset the child had.
    child->set_rect(Rect2(h.begin, v.begin, h.length, v.length));
}

}  // namespace engine

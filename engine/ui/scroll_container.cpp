/*
 * Moves one child behind a clipped window. The scroll setters clamp the offset against
 * get_max_scroll, then queue a sort, and it is _sort_children that actually places the child at
 * the negated offset. The limit comes from content_size, which depends on the child's minimum size
 * and on the container's own size, so it can change without any scrolling.
 */
#include "engine/ui/scroll_container.h"

#include "engine/input/input_event.h"
#include "engine/ui/setting_names.h"

namespace engine {

REGISTER_CLASS(ScrollContainer, "ScrollContainer")

namespace {

// The index of a name is the stored value, so this list must keep the order of ScrollMode.
int scroll_mode(const Variant& v, int fallback, const char* setting) {
    return enum_from_variant(v, {"disabled", "auto", "show_always", "show_never"}, fallback, setting);
}

}  // namespace

// The child may be larger than the container and would otherwise draw outside it.
ScrollContainer::ScrollContainer() { clip_contents = true; }

void ScrollContainer::bind(Binder<ScrollContainer>& b) {
    b.property("scroll_horizontal", &ScrollContainer::get_h_scroll, &ScrollContainer::set_h_scroll, 0.0);
    b.property("scroll_vertical", &ScrollContainer::get_v_scroll, &ScrollContainer::set_v_scroll, 0.0);
    b.property(
        "horizontal_scroll_mode", [](const ScrollContainer* c) { return Variant(c->horizontal_scroll_mode); },
        [](ScrollContainer* c, const Variant& v) {
            c->horizontal_scroll_mode = scroll_mode(v, c->horizontal_scroll_mode, "horizontal_scroll_mode");
            c->queue_sort();
        },
        Variant(SCROLL_MODE_AUTO));
    b.property(
        "vertical_scroll_mode", [](const ScrollContainer* c) { return Variant(c->vertical_scroll_mode); },
        [](ScrollContainer* c, const Variant& v) {
            c->vertical_scroll_mode = scroll_mode(v, c->vertical_scroll_mode, "vertical_scroll_mode");
            c->queue_sort();
        },
        Variant(SCROLL_MODE_AUTO));
    BIND_METHOD(b, get_max_scroll);
    BIND_METHOD(b, ensure_control_visible);
    BIND_SIGNAL(b, scroll_changed);
}

Control* ScrollContainer::content() const {
    // The first laid-out child is the one that scrolls; further ones are not placed here.
    const std::vector<Control*> children = get_laid_out_children();
    return children.empty() ? nullptr : children.front();
}

Vector2 ScrollContainer::content_size() const {
    const Control* c = content();
    if (!c) return {};
    const Vector2 min = c->get_combined_minimum_size(), own = get_size();
    // An axis that does not scroll squeezes the child to the container's size.
    return {horizontal_scroll_mode == SCROLL_MODE_DISABLED ? own.x : std::max(min.x, own.x),
            vertical_scroll_mode == SCROLL_MODE_DISABLED ? own.y : std::max(min.y, own.y)};
}

Vector2 ScrollContainer::get_max_scroll() const {
    // A child 500 px high in a 200 px window can scroll 300. A disabled axis has equal sizes and
    // so always gives 0.
    const Vector2 room = content_size() - get_size();
    return {std::max(0.0, room.x), std::max(0.0, room.y)};
}

void ScrollContainer::set_h_scroll(double v) {
    const double to = std::clamp(v, 0.0, get_max_scroll().x);
    if (to == scroll.x) return;
    scroll.x = to;
    queue_sort();
    emit_signal("scroll_changed");
}

void ScrollContainer::set_v_scroll(double v) {
    const double to = std::clamp(v, 0.0, get_max_scroll().y);
    if (to == scroll.y) return;
    scroll.y = to;
    queue_sort();
    emit_signal("scroll_changed");
}

void ScrollContainer::ensure_control_visible(Control* c) {
    if (!c || !is_ancestor_of(c)) return;
    // Brings the rectangle into this container's own space, where the window runs from 0 to its
    // size.
    const Rect2 r = get_global_transform().affine_inverse().xform(c->get_global_rect());
    const Vector2 size = get_size();
    if (r.position.y < 0) set_v_scroll(scroll.y + r.position.y);
    else if (r.end().y > size.y) set_v_scroll(scroll.y + r.end().y - size.y);
    if (r.position.x < 0) set_h_scroll(scroll.x + r.position.x);
    else if (r.end().x > size.x) set_h_scroll(scroll.x + r.end().x - size.x);
}

Vector2 ScrollContainer::_get_minimum_size() const {
    const Control* c = content();
    if (!c) return {};
    const Vector2 min = c->get_combined_minimum_size();
    // A scrolling axis asks for nothing, so the container can be smaller than its child; a
    // disabled one must fit the child whole.
    return {horizontal_scroll_mode == SCROLL_MODE_DISABLED ? min.x : 0.0,
            vertical_scroll_mode == SCROLL_MODE_DISABLED ? min.y : 0.0};
}

void ScrollContainer::_gui_input(const InputEvent& event) {
    const auto* mb = dynamic_cast<const InputEventMouseButton*>(&event);
    if (!mb || !mb->pressed) return;
    const double step = get_size().y * WHEEL_STEP;
    // At the end of the travel the event is not accepted, so an outer scroll container can take
    // the wheel over.
    if (mb->button == MouseButton::WHEEL_UP && scroll.y > 0) {
        set_v_scroll(scroll.y - step);
        accept_event();
    } else if (mb->button == MouseButton::WHEEL_DOWN && scroll.y < get_max_scroll().y) {
        set_v_scroll(scroll.y + step);
        accept_event();
    }
}

void ScrollContainer::_sort_children() {
    if (Control* c = content()) {
        // The child may have shrunk or the window grown since the last scroll. Assigning directly,
        // not through the setters, avoids queuing another sort from within this one, and sends no
        // scroll_changed.
        scroll = {std::min(scroll.x, get_max_scroll().x), std::min(scroll.y, get_max_scroll().y)};
        c->set_rect(Rect2(-scroll, content_size()));
    }
}

}  // namespace engine

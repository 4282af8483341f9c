/*
 * Lays visible children out in one row or column with a single code path: along() and across()
 * pick the coordinate, so `vertical` alone decides the direction. The minimum size adds the
 * children up along the axis and takes the largest across it. Sorting turns each child into a
 * slot, has distribute() turn the slots into spans, and fits each child into its span at the box's
 * full thickness.
 */
#include "engine/ui/box_container.h"

#include "engine/ui/setting_names.h"

namespace engine {

REGISTER_CLASS(BoxContainer, "BoxContainer")
REGISTER_CLASS(VBoxContainer, "VBoxContainer")
REGISTER_CLASS(HBoxContainer, "HBoxContainer")

namespace {

// The axis the box lays out along, and the other one.
double along(Vector2 v, bool vertical) { return vertical ? v.y : v.x; }
double across(Vector2 v, bool vertical) { return vertical ? v.x : v.y; }

}  // namespace

void BoxContainer::bind(Binder<BoxContainer>& b) {
    // Both setters sort at once, since they move children without any child having changed.
    b.property("separation", [](const BoxContainer* c) { return c->separation; },
               [](BoxContainer* c, int v) { c->separation = v; c->queue_sort(); }, 4);
    b.property(
        "alignment", [](const BoxContainer* c) { return Variant(c->alignment); },
        [](BoxContainer* c, const Variant& v) {
            c->alignment = enum_from_variant(v, {"begin", "center", "end"}, c->alignment, "alignment");
            c->queue_sort();
        },
        Variant(0));
}

Vector2 BoxContainer::_get_minimum_size() const {
    double length = 0.0, thickness = 0.0;
    const std::vector<Control*> children = get_laid_out_children();
    for (Control* c : children) {
        const Vector2 m = c->get_combined_minimum_size();
        length += along(m, vertical);
        thickness = std::max(thickness, across(m, vertical));
    }
    // Gaps lie only between children: three children at separation 4 add 8. Without the empty
    // check the unsigned size() - 1 would wrap around.
    if (!children.empty()) length += separation * static_cast<double>(children.size() - 1);
    return vertical ? Vector2(thickness, length) : Vector2(length, thickness);
}

void BoxContainer::_sort_children() {
    const std::vector<Control*> children = get_laid_out_children();
    std::vector<LayoutSlot> slots;
    for (Control* c : children) {
        const int flags = vertical ? c->get_size_flags_vertical() : c->get_size_flags_horizontal();
        slots.push_back({along(c->get_combined_minimum_size(), vertical), (flags & SIZE_EXPAND) != 0,
                         c->get_stretch_ratio()});
    }
    const Vector2 size = get_size();
    const std::vector<Span> spans =
        distribute(slots, along(size, vertical), separation, static_cast<BoxAlignment>(alignment));
    // Slots were pushed in child order, so span i belongs to child i.
    for (size_t i = 0; i < children.size(); ++i) {
        const Rect2 slot = vertical ? Rect2(0, spans[i].begin, size.x, spans[i].length)
                                    : Rect2(spans[i].begin, 0, spans[i].length, size.y);
        fit_child_in_rect(children[i], slot);
    }
}

}  // namespace engine

/*
 * Combines an item's own state with that of the canvas items above it. Visibility, modulate, z
 * index and transform all climb through `get_parent_item`, so a parent of another kind ends the
 * chain: a hidden item above a plain node does not hide what is below that node.
 */
#include "engine/scene/canvas_item.h"

namespace engine {

REGISTER_CLASS(CanvasItem, "CanvasItem")

void CanvasItem::bind(Binder<CanvasItem>& b) {
    b.property("visible", &CanvasItem::is_visible, &CanvasItem::set_visible, true);
    BIND_SETTING(b, modulate, Color());
    BIND_SETTING(b, self_modulate, Color());
    BIND_SETTING(b, z_index, 0);
    BIND_SETTING(b, z_as_relative, true);
    BIND_SETTING(b, top_level, false);
    BIND_METHOD(b, show);
    BIND_METHOD(b, hide);
    BIND_METHOD(b, is_visible_in_tree);
    BIND_METHOD(b, queue_redraw);
    BIND_SIGNAL(b, visibility_changed);
    BIND_SIGNAL(b, draw);
}

void CanvasItem::set_visible(bool v) {
    if (v == visible) return;
    visible = v;
    queue_redraw();
    emit_signal("visibility_changed");
}

CanvasItem* CanvasItem::get_parent_item() const {
    Node* p = get_parent();
    if (!p) return nullptr;
    if (p->get_instance_id() != seen_parent) {
        seen_parent = p->get_instance_id();
        // A parent that is no canvas item is remembered too, as nullptr.
        seen_parent_item = dynamic_cast<CanvasItem*>(p);
    }
    return seen_parent_item;
}

bool CanvasItem::is_visible_in_tree() const {
    if (!is_inside_tree()) return false;
    for (const CanvasItem* c = this; c; c = c->get_parent_item())
        if (!c->visible) return false;
    return true;
}

Color CanvasItem::get_global_modulate() const {
    Color m = modulate;
    for (const CanvasItem* c = get_parent_item(); c; c = c->get_parent_item()) m = m * c->modulate;
    return m;
}

// The climb ends at the first absolute item, whose own z still counts: z 2 (relative) under z 5
// (absolute) under z 10 gives 7.
int CanvasItem::get_effective_z_index() const {
    int z = z_index;
    for (const CanvasItem* c = this; c->z_as_relative && c->get_parent_item(); ) {
        c = c->get_parent_item();
        z += c->z_index;
    }
    return z;
}

Transform2D CanvasItem::get_global_transform() const {
    // A top-level item starts its own chain, so its children follow it and not its ancestors.
    const CanvasItem* p = top_level ? nullptr : get_parent_item();
    return p ? p->get_global_transform() * get_transform() : get_transform();
}

}  // namespace engine

#pragma once

#include "engine/core/math.h"
#include "engine/scene/node.h"

namespace engine {

class Canvas;

/// A node that draws: visibility, colour modulation and draw order, inherited down the tree
/// through other canvas items. The drawing itself is render/'s.
class CanvasItem : public Node {
    GCLASS(CanvasItem, Node)
public:
    static void bind(Binder<CanvasItem>& b);

    bool visible = true;
    Color modulate;       // applies to the children too
    Color self_modulate;  // this item only
    int z_index = 0;
    bool z_as_relative = true;
    /// Ignores the parent's transform (drawn and placed in the canvas's own space).
    bool top_level = false;

    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    void set_visible(bool v);
    bool is_visible() const { return visible; }
    /// Visible and every canvas-item ancestor visible.
    bool is_visible_in_tree() const;
    /// Modulate times every canvas-item ancestor's modulate.
    Color get_global_modulate() const;
    /// z index with the relative ancestors' added.
    int get_effective_z_index() const;

    /// Local transform (identity for items without one).
    virtual Transform2D get_transform() const { return Transform2D(); }
    /// The transform to canvas space, through every canvas-item ancestor.
    Transform2D get_global_transform() const;
    /// The nearest canvas-item ancestor, or nullptr when another kind of node comes first.
    CanvasItem* get_parent_item() const;

    /// Draws the item; the canvas comes from the renderer.
    virtual void _draw(Canvas& canvas) {}
    /// Asks for a redraw (the renderer redraws every frame; the flag tells what changed).
    void queue_redraw() { redraw_queued = true; }
    bool is_redraw_queued() const { return redraw_queued; }
    void clear_redraw() { redraw_queued = false; }

private:
    bool redraw_queued = true;
    // The parent as a canvas item, cast again only when the parent changes: placing a node asks
    // for it at every level above, and bodies are placed at every step.
    mutable ObjectID seen_parent;
    mutable CanvasItem* seen_parent_item = nullptr;
};

}  // namespace engine

/*
 * Flattens a node tree into the sorted list of canvas items to draw. collect walks the children of
 * a node and hands each visible canvas item to collect_item, which appends an entry and then walks
 * on below it, so entries arrive in tree order before the sort. What a subtree inherits travels
 * down by value in Inherited; only the output list is shared.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/render/canvas_layer.h"
#include "engine/render/parallax_layer.h"
#include "engine/render/viewport.h"
#include "engine/scene/canvas_item.h"

namespace engine {

namespace {

/// What a subtree inherits.
struct Inherited {
    int layer = 0;
    Transform2D layer_transform;  // layer space to screen
    Transform2D transform;        // item space to layer space
    Color modulate;
    int z = 0;
};

void collect(Node* node, const Inherited& from, std::vector<DrawItem>& out);

void collect_item(CanvasItem* item, const Inherited& from, std::vector<DrawItem>& out) {
    Inherited mine = from;
    // A top-level item drops its parents' transform but still inherits their modulate and the
    // layer's transform.
    mine.transform = item->top_level ? item->get_transform() : from.transform * item->get_transform();
    mine.modulate = from.modulate * item->modulate;
    mine.z = item->z_as_relative ? from.z + item->z_index : item->z_index;
    const Transform2D to_screen = from.layer_transform * mine.transform;
    // self_modulate goes into this entry and not into mine, so children do not inherit it.
    // out.size() is read before the push, so order is the entry's index before sorting.
    out.push_back({item, mine.layer, mine.z, out.size(), to_screen, mine.modulate * item->self_modulate});
    auto* parallax = dynamic_cast<ParallaxLayer*>(item);
    if (!parallax) {
        collect(item, mine, out);
        return;
    }
    const Transform2D base = mine.transform;
    // Children are gathered once per copy, so the same item can appear several times with
    // different transforms; the parallax layer's own entry is added once.
    for (Vector2 copy : parallax->mirror_offsets(to_screen, Viewport::get().get_size())) {
        mine.transform = base * Transform2D(Vector2(1, 0), Vector2(0, 1), copy);
        collect(item, mine, out);
    }
}

void collect(Node* node, const Inherited& from, std::vector<DrawItem>& out) {
    for (Node* child : node->get_children()) {
        if (auto* layer = dynamic_cast<CanvasLayer*>(child)) {
            if (layer->visible) collect(layer, {layer->layer, layer->get_final_transform(), {}, {}, 0}, out);
        } else if (auto* item = dynamic_cast<CanvasItem*>(child)) {
            if (item->visible) collect_item(item, from, out);
        } else {
            collect(child, {from.layer, from.layer_transform, {}, {}, 0}, out);
        }
    }
}

}  // namespace

std::vector<DrawItem> collect_draw_items(Node* root) {
    std::vector<DrawItem> items;
    if (!root) return items;
    collect(root, {0, Viewport::get().get_canvas_transform(), {}, {}, 0}, items);
    // The comparison leaves out tree order, so the sort has to be stable to keep it among equal
    // layers and z.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.z < b.z;
    });
    return items;
}

}  // namespace engine

#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

class CanvasItem;
class Node;

/// A canvas item as the renderer will draw it this frame.
struct DrawItem {
    CanvasItem* item = nullptr;
    int layer = 0;               // canvas layer (the world is 0)
    int z = 0;                   // effective z index
    size_t order = 0;            // tree order
    Transform2D to_screen;       // item space to screen pixels
    Color modulate;              // inherited modulate times self modulate
};

/// The visible canvas items under `root`, in draw order: by canvas layer, then z index, then tree
/// order. Transform, modulate, z and visibility are inherited through canvas items; a node of
/// another kind starts them afresh, and a canvas layer puts its subtree in screen space.
std::vector<DrawItem> collect_draw_items(Node* root);

}  // namespace engine

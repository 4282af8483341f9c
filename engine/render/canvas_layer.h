#pragma once

#include "engine/core/math.h"
#include "engine/scene/node.h"

namespace engine {

/// A layer of the canvas drawn in screen space, in the order of `layer` (the world is layer 0):
/// HUDs and menus above, backgrounds below. Items under it ignore the camera unless
/// `follow_viewport`.
class CanvasLayer : public Node {
    GCLASS(CanvasLayer, Node)
public:
    static void bind(Binder<CanvasLayer>& b);

    int layer = 1;
    Vector2 offset;
    double rotation = 0.0;
    Vector2 scale{1, 1};
    bool visible = true;
    bool follow_viewport = false;

    void show() { visible = true; }
    void hide() { visible = false; }
    /// Layer space to screen pixels (through the camera when following the viewport).
    Transform2D get_final_transform() const;
};

}  // namespace engine

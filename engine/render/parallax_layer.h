#pragma once

#include <vector>

#include "engine/scene/node2d.h"

namespace engine {

/// A layer of a ParallaxBackground: moves by the camera's scroll times `motion_scale` (0 stays
/// put, 1 moves with the world), shifted by `motion_offset`; with a `mirroring` period its
/// children repeat side by side (or above each other) to fill the screen.
class ParallaxLayer : public Node2D {
    GCLASS(ParallaxLayer, Node2D)
public:
    static void bind(Binder<ParallaxLayer>& b);

    Vector2 motion_scale{1, 1};
    Vector2 motion_offset;
    Vector2 mirroring;  // 0: no repetition on that axis

    /// The position set on the layer, moved by the background's scroll.
    Transform2D get_transform() const override;
    /// Offsets (in layer space) of the copies of the children that cover a view of `view_size`,
    /// given the layer's transform to the screen; just (0, 0) without mirroring.
    std::vector<Vector2> mirror_offsets(const Transform2D& to_screen, Vector2 view_size) const;
};

}  // namespace engine

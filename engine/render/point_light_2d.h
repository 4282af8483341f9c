#pragma once

#include <string>

#include "engine/scene/node2d.h"

namespace engine {

/// A light drawn as an additive picture centred on the node (a muzzle flash, a camp fire):
/// `color` times `energy`, the picture scaled by `texture_scale`.
class PointLight2D : public Node2D {
    GCLASS(PointLight2D, Node2D)
public:
    static void bind(Binder<PointLight2D>& b);

    bool enabled = true;
    std::string texture;  // empty: a soft round glow
    Color color{1, 1, 1, 1};
    double energy = 1.0;
    double texture_scale = 1.0;
    Vector2 offset;

    void _draw(Canvas& canvas) override;
};

}  // namespace engine

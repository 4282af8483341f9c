#pragma once

#include "engine/core/handle.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/node.h"

namespace game {

/// Names the four extra sprites of a female figure (blouse, over-blouse, skirt, over-skirt)
/// beside its outfit component; it has no behaviour of its own.
class OutfitFemale : public engine::Node {
    GCLASS(OutfitFemale, engine::Node)

public:
    engine::Handle<engine::Sprite2D> baro, overBaro, saya, overSaya;

    static void bind(engine::Binder<OutfitFemale>& b);
};

}  // namespace game

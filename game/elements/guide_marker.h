#pragma once

#include <string>

#include "engine/ui/color_rect.h"

namespace game {

/// A guide marker `elements/guide_marker`: a coloured rectangle with notes that level designers
/// leave in a scene for each other. It does nothing in play and its scene keeps it hidden.
class GuideMarker : public engine::ColorRect {
    GCLASS(GuideMarker, engine::ColorRect)

public:
    std::string notes;

    static void bind(engine::Binder<GuideMarker>& b);
};

}  // namespace game

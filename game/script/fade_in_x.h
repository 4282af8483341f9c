#pragma once

#include "engine/scene/task.h"
#include "engine/ui/label.h"

namespace game {

/// A text line that stays `life` seconds after it enters the tree, then fades out over
/// `fade_speed` seconds and removes itself, so that the column it stands in closes up.
class FadeInX : public engine::Label {
    GCLASS(FadeInX, engine::Label)

public:
    double fade_speed = 0.5;  // s
    double life = 8.0;        // s

    void _ready() override;

    static void bind(engine::Binder<FadeInX>& b);

private:
    engine::Task live_then_fade();
};

}  // namespace game

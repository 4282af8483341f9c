#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/canvas_layer.h"
#include "engine/scene/tween.h"

namespace game {

/// The goal banner `elements/goal`: a screen layer whose `text` shows the current objective;
/// `update_goal` changes it with the `new_mission` sound and a short swelling of the text.
class Goal : public engine::CanvasLayer {
    GCLASS(Goal, engine::CanvasLayer)

public:
    static constexpr int MOBILE_FONT_SIZE = 130;
    static constexpr double SWELL = 1.15;         // times the base scale at the height of the swelling
    static constexpr double SWELL_UP = 0.2;       // s
    static constexpr double SWELL_DOWN = 0.35;    // s

    double mobile_scale = 0.4;

    void _ready() override;

    /// Shows `what` as the objective (empty clears it), with the sound and the swelling.
    void update_goal(const std::string& what);

    engine::Vector2 get_base_scale() const { return base_scale; }

    static void bind(engine::Binder<Goal>& b);

private:
    engine::Vector2 base_scale{1, 1};
    std::shared_ptr<engine::Tween> swelling;
};

}  // namespace game

#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/canvas_layer.h"

namespace game {

/// The dialogue column: a screen-fixed column of coloured text lines under `mask/vbox`, one per
/// `say`, each fading away after its own life. Scenes put it in group `dialogue`.
class DialogueManager : public engine::CanvasLayer {
    GCLASS(DialogueManager, engine::CanvasLayer)

public:
    static constexpr double MOBILE_SCALE = 1.3;

    std::string dialogue_scene;  // the line scene
    engine::Color color_blue = engine::Color::html("#85B3DE");  // any other colour name
    engine::Color color_red = engine::Color::html("#ad1010");
    engine::Color color_white = engine::Color::html("#f8f8f8");
    engine::Color color_yellow = engine::Color::html("#f3cd3d");

    void _ready() override;
    /// Adds a line of `message` that stays `life` seconds, tinted by `color_name` ("red",
    /// "white", "yellow"; any other name, capitals counting, gives blue).
    void say(const std::string& message, double life, const std::string& color_name);
    engine::Color color_of(const std::string& color_name) const;

    static void bind(engine::Binder<DialogueManager>& b);
};

}  // namespace game

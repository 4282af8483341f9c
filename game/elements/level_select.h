#pragma once

#include <memory>
#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node2d.h"

namespace engine {
class InputEvent;
class Tween;
}  // namespace engine

namespace game {

/// The level select `elements/level_select`, the root of `scenes/level_select`: a drawn map whose
/// level nodes (under `nodes`) are shown one chapter at a time; pressing a node opens its briefing,
/// whose play button leaves for the level. The rally key opens every level of the full unlock.
class LevelSelect : public engine::Node2D {
    GCLASS(LevelSelect, engine::Node2D)

public:
    static constexpr double CHAPTER_MOVE = 0.6;  // s the camera takes to reach a chapter
    static constexpr const char* SOON_BRIEFING = "This mission might become available soon.";

    engine::Array chapters;  // {name, position, zoom, rotation} per chapter
    int current_chapter_index = 0;
    std::string selected;  // the level node pressed last
    std::string survey_url = "https://insurrecto.example/survey";
    std::string rails_guide_url = "https://insurrecto.example/guides/rails";
    std::string frontlines_guide_url = "https://insurrecto.example/guides/frontlines";

    void _ready() override;
    void _input(const engine::InputEvent& event) override;

    /// Shows chapter `index`: its name at once, the camera at its place, zoom and turn, in
    /// `CHAPTER_MOVE` seconds when `animate`.
    void apply_chapter(int index, bool animate);
    void update_nav_buttons();

    void _on_left_pressed();
    void _on_right_pressed();
    void _on_level_pressed(engine::Node* node);
    void _on_play_pressed();
    void _on_button_pressed();
    void _on_guide_pressed();
    void _on_survey_pressed();
    void _on_home_pressed();
    void _on_back_2_pressed();

    static void bind(engine::Binder<LevelSelect>& b);

private:
    void step_chapter(int by);
    void show_briefing(const std::string& title, const std::string& text, const std::string& picture);
    void unlock_all();

    std::shared_ptr<engine::Tween> camera_move;
};

}  // namespace game

#pragma once

#include <string>

#include "engine/scene/node2d.h"

namespace game {

/// The main menu `scenes/main_menu`: the hub of the front end. Its buttons (under `ui`) lead to
/// the level select, the loadout, the coin-flip game, the roadmap and the about screen, and open
/// outside links; the settings layer `canvas` holds the gore and particle toggles, the controls
/// panel and the restart (asked first: `confirm_restart`); the quit dialog `ui/quit` asks before
/// the game ends. Two soldiers sit by the fire; the cover `ui/cover` fades in on `fade`.
class MainMenu : public engine::Node2D {
    GCLASS(MainMenu, engine::Node2D)

public:
    double fade_duration = 0.6;  // s
    double fade_elapsed_time = 0.0;
    bool fading = false;
    std::string marketplace_url = "https://insurrecto.example/collection";
    std::string survey_url = "https://insurrecto.example/survey";
    std::string mobile_survey_url = "https://insurrecto.example/survey-mobile";
    std::string bugs_url = "https://insurrecto.example/report";

    void _ready() override;
    void _process(double delta) override;

    void process_settings();
    void process_soldiers();
    void process_mobile();
    void fade();

    void _on_play_pressed();
    void _on_loadout_pressed();
    void _on_tao_ibon_pressed();
    void _on_coin_pressed();
    void _on_mid_panel_pressed();
    void _on_about_pressed();
    void _on_mini_panel_pressed();
    void _on_small_panel_pressed();
    void _on_survey_pressed();
    void _on_bugs_pressed();
    void _on_settings_pressed();
    void _on_back_pressed();
    void _on_restart_pressed();
    void _on_confirm_restart_pressed();
    void _on_close_restart_pressed();
    void _on_gore_toggled(bool on);
    void _on_particles_toggled(bool on);
    void _on_controls_pressed();
    void _on_exit_pressed();
    void _on_quit_pressed();
    void _on_close_quit_pressed();
    void _on_achv_pressed();
    void _on_home_pressed() {}
    void _on_shop_pressed() {}
    void _on_map_pressed() {}

    static void bind(engine::Binder<MainMenu>& b);

private:
    void show(const engine::NodePath& path, bool shown);
    void open_coin_flip();
};

}  // namespace game

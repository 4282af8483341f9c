#pragma once

#include <iterator>
#include <memory>
#include <string>

#include "engine/scene/node2d.h"

namespace engine {
class Tween;
}

namespace game {

/// The licence-agreement reader `scenes/eula`: the text lies in eight pages one below the other
/// and the camera `cam` shows one at a time; the bar `canvas/progress` tells how far the reader
/// is. Accepting is saved in the profile (`terms_accepted`) and leaves by the exit node `exit`;
/// declining ends the game.
class Eula : public engine::Node2D {
    GCLASS(Eula, engine::Node2D)

public:
    static constexpr double PAGES[] = {540, 1560, 2580, 3600, 4620, 5640, 6660, 7680};  // camera y
    static constexpr int LAST_PAGE = int(std::size(PAGES)) - 1;
    static constexpr double PROGRESS_MOVE = 0.3;  // s

    int current_index = 0;
    std::string privacy_url = "https://insurrecto.example/privacy";

    void _ready() override;

    /// One page "up" or "down", within the eight; the bar moves each time.
    void scroll(const std::string& where);
    void update_progress(bool animate);
    void normal_exit();
    void game_exit();

    void _on_up_pressed() { scroll("up"); }
    void _on_down_pressed() { scroll("down"); }
    void _on_accept_pressed() { normal_exit(); }
    void _on_exit_pressed() { game_exit(); }
    void _on_privacy_pressed();

    static void bind(engine::Binder<Eula>& b);

private:
    std::shared_ptr<engine::Tween> progress_move;
};

}  // namespace game

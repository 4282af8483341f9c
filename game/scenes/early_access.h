#pragma once

#include <string>

#include "engine/scene/node2d.h"
#include "engine/scene/task.h"

namespace game {

/// The early-access card `scenes/early_access`: it leaves by its exit node `exit` after a while;
/// its play button opens `play_scene` at once, its updates button the updates page.
class EarlyAccess : public engine::Node2D {
    GCLASS(EarlyAccess, engine::Node2D)

public:
    static constexpr double WAIT = 8.0;  // s before the card leaves by itself
    static constexpr double PLAY_SCALE = 6.0;
    static constexpr double PLAY_SCALE_HOVERED = 5.8;

    std::string play_scene;  // a scene file ("scenes/disclaimer")
    std::string updates_url = "https://insurrecto.example/updates";

    void _ready() override;

    void _on_play_pressed();
    void _on_updates_pressed();
    void _on_play_mouse_entered();
    void _on_play_mouse_exited();

    static void bind(engine::Binder<EarlyAccess>& b);

private:
    engine::Task wait_then_leave();
    void scale_play(double by);
};

}  // namespace game

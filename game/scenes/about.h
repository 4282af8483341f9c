#pragma once

#include <string>

#include "engine/scene/node2d.h"

namespace game {

/// The about screen `scenes/about`: three pages the camera moves between (animations "1_2",
/// "2_1", "2_3", "3_2" of `anim`), a way home, and a button that opens every level of the full
/// unlock.
class About : public engine::Node2D {
    GCLASS(About, engine::Node2D)

public:
    void _on_b_1_2_pressed() { play("1_2"); }
    void _on_b_2_1_pressed() { play("2_1"); }
    void _on_b_2_3_pressed() { play("2_3"); }
    void _on_b_3_2_pressed() { play("3_2"); }
    void _on_home_pressed();
    void _on_unlock_all_pressed();

    static void bind(engine::Binder<About>& b);

private:
    void play(const std::string& move);
};

}  // namespace game

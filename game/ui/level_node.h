#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/variant.h"
#include "engine/scene/node2d.h"

namespace game {

/// One level on the level-select map `ui/level_node`; its name is its level key. At the end of its
/// first frame it shows its picture, works out its lock from the profile, draws its connections
/// and aims its exit at its scene. Pressed, it tells the map (`level_pressed`).
class LevelNode : public engine::Node2D {
    GCLASS(LevelNode, engine::Node2D)

public:
    std::string other_scene;  // entered instead of the scene of the level key, when set
    std::string level_title;
    std::string briefing;
    std::string location;  // the mini-map's spot
    bool guide_visible = false;
    bool soon_mode = false;  // announced, not playable
    std::string lock_mode = "global";  // "global", "manual", anything else: the scene's own lock
    bool locked = true;                // the lock of the "manual" mode
    bool mobile_allowed = true;
    engine::Array connected;            // node paths of the levels a line leads to
    engine::Array connection_meanings;  // each connection's meaning, by position
    std::string sound = "elements/sound_click_double";
    std::string dev_notes;  // for the map's authors

    /// The colour of a connection's line by its meaning.
    static engine::Color connection_color(const std::string& meaning);

    void _ready() override;

    void process_art();
    void process_lock();
    void draw_connections();
    void process_exit();
    /// Goes to the level: through `other_scene` when set, else its own scene.
    void enter_level();

    void _on_button_pressed();
    void _on_button_mouse_entered();
    void _on_button_mouse_exited();

    static void bind(engine::Binder<LevelNode>& b);
};

}  // namespace game

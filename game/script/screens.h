#pragma once

#include <string>

#include "engine/scene/node2d.h"

namespace game::screens {

// What the front-end screens share: their click sounds, opening a screen by name (or telling
// that it is not built yet), leaving through an exit node, and the phone's header label.

constexpr const char* CLICK = "elements/sound_click";
constexpr const char* CLICK_DOUBLE = "elements/sound_click_double";
constexpr const char* MOBILE_HEADER = "MOBILE ACCESS";

/// Plays the click `sound` through `audio` at the position of `screen`.
void click(const engine::Node* screen, const char* sound = CLICK);
/// Opens `scenes/<name>` when it exists; otherwise the toast `missing`, and the screen stays.
void open(engine::Node* screen, const std::string& name, const std::string& missing);
/// Clicks, then opens the main menu.
void home(engine::Node* screen);
/// Starts the exit node `exit` of `screen`; nothing without one.
void leave_by(engine::Node* screen, const std::string& exit);
/// On a phone the label at `path` reads "MOBILE ACCESS".
void show_mobile_header(engine::Node* screen, const engine::NodePath& path);
/// Whether the game runs as on a phone.
bool on_phone(const engine::Node* screen);

}  // namespace game::screens

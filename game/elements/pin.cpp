/*
 * Builds both texture names from the settings once, on _ready; a color of "red" gives
 * "sprites/pin_red". Later changes to the settings are not picked up.
 */
#include "game/elements/pin.h"

#include "engine/render/sprite_2d.h"

namespace game {

REGISTER_CLASS(Pin, "elements/pin")

void Pin::bind(engine::Binder<Pin>& b) {
    BIND_SETTING(b, color, "");
    BIND_SETTING(b, symbol, "");
}

void Pin::_ready() {
    if (auto* head = get_node_as<engine::Sprite2D>("color"))
        head->texture = "sprites/pin_" + color;
    if (auto* mark = get_node_as<engine::Sprite2D>("color/symbol"))
        mark->texture = "sprites/pin_symbol_" + symbol;
}

}  // namespace game

/*
 * Shows a label over a button while the pointer is on it. _ready copies the three settings to the
 * label and hides it; the mouse handlers then only switch its visibility. Changing a setting later
 * does not reach the label until the matching update method is called.
 */
#include "game/elements/hover_name.h"

namespace game {

REGISTER_CLASS(HoverName, "elements/hover_name")

void HoverName::bind(engine::Binder<HoverName>& b) {
    BIND_SETTING(b, name_position, -28.0);
    BIND_SETTING(b, name_text, "");
    BIND_SETTING(b, color, engine::Color(1, 1, 1, 1));
    BIND_METHOD(b, update_position);
    BIND_METHOD(b, update_name);
    BIND_METHOD(b, update_color);
    BIND_METHOD(b, toggle_name);
    BIND_METHOD(b, _on_mouse_entered);
    BIND_METHOD(b, _on_mouse_exited);
}

void HoverName::_ready() {
    update_position();
    update_name();
    update_color();
    toggle_name(false);
}

void HoverName::update_position() {
    // Only the y part is written, so the label keeps the x it has in the scene.
    if (engine::Control* name = label())
        name->set("position:y", name_position);
}

void HoverName::update_name() {
    if (engine::Control* name = label())
        name->set("text", name_text);
}

void HoverName::update_color() {
    if (engine::Control* name = label())
        name->modulate = color;
}

void HoverName::toggle_name(bool what) {
    if (engine::Control* name = label())
        name->visible = what;
}

void HoverName::_on_mouse_entered() { toggle_name(true); }
void HoverName::_on_mouse_exited() { toggle_name(false); }

// Looked up on every call and null when the scene has no such label, which makes the callers do
// nothing.
engine::Control* HoverName::label() const { return get_node_as<engine::Control>("name_label"); }

}  // namespace game

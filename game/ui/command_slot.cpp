/*
 * Shows an order's key and icon and turns a press of its button into `command_pressed`, leaving
 * the order itself to the listeners. `_ready` sets the labels for the platform, adds the icon and
 * stores the scale that both hover handlers start from.
 */
#include "game/ui/command_slot.h"

#include <cctype>

#include "engine/ui/label.h"
#include "game/script/audio.h"
#include "game/script/g.h"

namespace game {

namespace {

std::string capitalised(std::string text) {
    // An empty text has no first character to change. The cast is needed because `std::toupper` is
    // undefined for negative `char` values.
    if (!text.empty())
        text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

}  // namespace

REGISTER_CLASS(CommandSlot, "ui/command_slot")

void CommandSlot::bind(engine::Binder<CommandSlot>& b) {
    BIND_SETTING(b, key, "");
    BIND_SETTING(b, icon_scene, "");
    BIND_SETTING(b, with_control, true);
    BIND_SIGNAL(b, command_pressed);
    BIND_METHOD(b, _on_button_pressed);
    BIND_METHOD(b, _on_button_mouse_entered);
    BIND_METHOD(b, _on_button_mouse_exited);
}

void CommandSlot::_ready() {
    show_key_hint();
    if (!icon_scene.empty())
        add_icon();
    start_scale = scale;
}

void CommandSlot::_on_button_pressed() { emit_signal("command_pressed"); }

void CommandSlot::_on_button_mouse_entered() {
    // Worked out from the stored scale, not the current one, so repeated entries do not add up: a
    // start of 1 gives 1.05 each time.
    scale = start_scale + engine::Vector2(HOVER_GROWTH, HOVER_GROWTH);
}

void CommandSlot::_on_button_mouse_exited() { scale = start_scale; }

void CommandSlot::show_key_hint() {
    auto* key_label = get_node_as<engine::Label>("key");
    auto* ctrl_label = get_node_as<engine::Label>("ctrl");
    const G* g = G::of(this);
    // Without `g` the slot is treated as on a desktop.
    if (g && g->is_mobile) {
        // Phones have no keys to name.
        if (key_label)
            key_label->hide();
        if (ctrl_label)
            ctrl_label->hide();
    } else if (with_control) {
        // The `ctrl` label is left as the scene has it, and the key goes beside it: "q" shows as
        // "Q".
        if (key_label) {
            key_label->set_text(capitalised(key));
            key_label->show();
        }
    } else {
        // For an order without control, the `ctrl` label carries the key itself at full scale, and
        // the `key` label is hidden.
        if (ctrl_label) {
            ctrl_label->set_text(capitalised(key));
            ctrl_label->scale = engine::Vector2(1, 1);
        }
        if (key_label)
            key_label->hide();
    }
}

void CommandSlot::add_icon() {
    engine::Node* icon = instantiate_if_present(icon_scene);
    if (!icon)
        return;
    const Node* bg = get_node_or_null("bg");
    // Both sides are asked for the member by name, as neither has to be of a given type; if one
    // lacks it, the icon keeps its own position.
    if (bg && bg->has_member("position") && icon->has_member("position"))
        icon->set("position", bg->get("position"));
    add_child(icon);
}

}  // namespace game

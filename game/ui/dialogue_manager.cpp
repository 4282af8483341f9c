/*
 * Adds tinted lines of text to a column on request. `say` builds a line from `dialogue_scene`,
 * gives it its text, life and colour, and puts it under `mask/vbox`; nothing here keeps track of
 * the line afterwards. `_ready` only enlarges the mask on phones.
 */
#include "game/ui/dialogue_manager.h"

#include "engine/core/console.h"
#include "engine/ui/control.h"
#include "game/script/audio.h"
#include "game/script/g.h"

namespace game {

REGISTER_CLASS(DialogueManager, "ui/dialogue_manager")

void DialogueManager::bind(engine::Binder<DialogueManager>& b) {
    BIND_SETTING(b, dialogue_scene, "");
    BIND_SETTING(b, color_blue, engine::Color::html("#85B3DE"));
    BIND_SETTING(b, color_red, engine::Color::html("#ad1010"));
    BIND_SETTING(b, color_white, engine::Color::html("#f8f8f8"));
    BIND_SETTING(b, color_yellow, engine::Color::html("#f3cd3d"));
    // The last two values are defaults for calls by name; direct calls in C++ must pass all three
    // arguments.
    BIND_METHOD(b, say, 5.0, "white");
}

void DialogueManager::_ready() {
    const G* g = G::of(this);
    if (auto* mask = get_node_as<engine::Control>("mask"); mask && g && g->is_mobile)
        mask->scale = engine::Vector2(MOBILE_SCALE, MOBILE_SCALE);
}

void DialogueManager::say(const std::string& message, double life, const std::string& color_name) {
    if (dialogue_scene.empty()) {
        engine::console::error("Dialogue scene not assigned!");
        return;
    }
    engine::Node* box = get_node_or_null("mask/vbox");
    // Checked before the line is built, so that no line is created without a column to own it.
    if (!box)
        return;
    engine::Node* line = instantiate_if_present(dialogue_scene);
    if (!line) {
        engine::console::error("Dialogue scene not found: " + dialogue_scene);
        return;
    }
    // The values are set before `add_child`, because entering the tree runs the line's `_ready`,
    // which can then already use them.
    line->set("text", message);
    line->set("life", life);
    line->set("modulate", color_of(color_name));
    box->add_child(line);
}

engine::Color DialogueManager::color_of(const std::string& color_name) const {
    if (color_name == "red")
        return color_red;
    if (color_name == "white")
        return color_white;
    if (color_name == "yellow")
        return color_yellow;
    return color_blue;
}

}  // namespace game

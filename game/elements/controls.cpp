/*
 * Fills in the key names on the card and pauses the tree as the card becomes ready; the play
 * button's handler lifts the pause and frees the card. The text is rewritten only in _ready, so a
 * later change of the input map does not show.
 */
#include "game/elements/controls.h"

#include <string>

#include "engine/core/console.h"
#include "engine/input/input_map.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/label.h"

namespace game {

namespace {

// "{action_left}" becomes "Left / A": the keys of the input map, named as it names them.
std::string keys_of(const std::string& action) {
    const std::vector<std::string> names = engine::InputMap::get().input_names_of(action);
    if (names.empty()) {
        engine::console::warn("controls card: the input map binds nothing to \"" + action + "\"");
        // The braces go back on, so an unbound action stays readable in the text as it was
        // written.
        return "{" + action + "}";
    }
    std::string shown = names.front();
    for (size_t i = 1; i < names.size(); ++i) shown += " / " + names[i];
    return shown;
}

}  // namespace

REGISTER_CLASS(Controls, "elements/controls")

void Controls::bind(engine::Binder<Controls>& b) { BIND_METHOD(b, _on_play_pressed); }

void Controls::_ready() {
    name_the_keys();
    get_tree()->set_pause(true);
}

void Controls::_on_play_pressed() {
    get_tree()->set_pause(false);
    queue_free();
}

void Controls::name_the_keys() {
    auto* label = get_node_as<engine::Label>("keys");
    if (!label)
        return;
    const std::string& text = label->get_text();
    std::string shown;
    size_t at = 0;
    for (size_t open; (open = text.find('{', at)) != std::string::npos;) {
        const size_t close = text.find('}', open);
        // An opening brace without a closing one ends the search; the text from `at` on is then
        // copied unchanged.
        if (close == std::string::npos)
            break;
        shown += text.substr(at, open - at) + keys_of(text.substr(open + 1, close - open - 1));
        at = close + 1;
    }
    label->set_text(shown + text.substr(at));
}

}  // namespace game

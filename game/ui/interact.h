#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/scene/node2d.h"

namespace game {

/// The interact prompt `ui/interact`: the child `interact` of a usable object, in group
/// `interact`. It names the object and the action over its backing `rect`, shows the key hint
/// `key` on desktops and triggers its object through the interactable protocol: the object, in
/// group `interactable`, offers `show_interact_ui`, `hide_interact_ui` and `interacted`.
class Interact : public engine::Node2D {
    GCLASS(Interact, engine::Node2D)

public:
    // Texts longer than these (in characters) widen the backing rectangle by so many units a
    // character past the limit.
    static constexpr size_t OBJECT_NAME_LIMIT = 9;
    static constexpr size_t ACTION_NAME_LIMIT = 7;
    static constexpr double OBJECT_NAME_WIDENING = 1.0;
    static constexpr double ACTION_NAME_WIDENING = 1.5;

    std::string object_name = "Object";
    std::string action_name = "Interact";
    /// The object triggered (the setting `parent`); none: the prompt's parent at the first trigger.
    engine::Handle<engine::Node> target;

    void _ready() override;

    /// Puts the texts into the labels and widens `rect` for long ones.
    void text_update();
    /// Triggers the object; one that has left the protocol hides its prompt instead.
    void interact();

    /// The width `rect` gains over its base width for texts of these lengths (in characters).
    static double extra_width(size_t object_chars, size_t action_chars);
    double get_base_width() const { return base_width; }

    static void bind(engine::Binder<Interact>& b);

private:
    double base_width = 0.0;
};

// The common form of a usable object's side of the protocol, for its child prompt `interact`.

/// The child prompt `interact` of `object`, or none.
Interact* interact_prompt_of(const engine::Node* object);
/// Shows or hides the child prompt, when there is one.
void show_interact_prompt(const engine::Node* object, bool shown);
/// Copies the texts that are not empty into the child prompt and re-lays it.
void name_interact_prompt(const engine::Node* object, const std::string& object_name, const std::string& action_name);

}  // namespace game

#pragma once

// Stand-ins for usable objects of the interactable protocol, counting what the scanner and the
// prompt ask of them, with a real prompt `ui/interact` as their child `interact`.

#include <gtest/gtest.h>

#include "engine/scene/node2d.h"
#include "engine/scene/packed_scene.h"
#include "game/ui/interact.h"

namespace game::testing {

/// Shows and hides its prompt when told to; without `interacted` it is not usable.
class PromptHolder : public engine::Node2D {
    GCLASS(PromptHolder, engine::Node2D)
public:
    int shown = 0, hidden = 0;
    void show_interact_ui() {
        ++shown;
        show_interact_prompt(this, true);
    }
    void hide_interact_ui() {
        ++hidden;
        show_interact_prompt(this, false);
    }
    Interact* prompt() const { return interact_prompt_of(this); }
    static void bind(engine::Binder<PromptHolder>& b) {
        BIND_METHOD(b, show_interact_ui);
        BIND_METHOD(b, hide_interact_ui);
    }
};

/// A usable object: it also counts its uses.
class UsableDouble : public PromptHolder {
    GCLASS(UsableDouble, PromptHolder)
public:
    int used = 0;
    void interacted() { ++used; }
    static void bind(engine::Binder<UsableDouble>& b) { BIND_METHOD(b, interacted); }
};

/// A new object of kind T at `at` under `parent`, in group `interactable`, with its prompt.
template <class T = UsableDouble>
T* usable_at(engine::Node* parent, engine::Vector2 at, bool in_group = true) {
    auto* object = new T();
    object->position = at;
    if (in_group)
        object->add_to_group("interactable");
    engine::Node* prompt = engine::instantiate_scene("ui/interact");
    EXPECT_NE(prompt, nullptr);
    if (prompt)
        object->add_child(prompt);
    parent->add_child(object);
    return object;
}

}  // namespace game::testing

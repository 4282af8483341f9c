/*
 * Lets the player use the banana, answers with a spoken line and reports it by signal. Leaving the
 * interactable group marks it as used up; interacted does not test the group itself, so callers
 * must.
 */
#include "game/elements/interactable_banana.h"

#include "engine/scene/scene_tree.h"
#include "game/script/damageable.h"
#include "game/ui/interact.h"

namespace game {

REGISTER_CLASS(InteractableBanana, "elements/interactable_banana")

void InteractableBanana::bind(engine::Binder<InteractableBanana>& b) {
    BIND_METHOD(b, show_interact_ui);
    BIND_METHOD(b, hide_interact_ui);
    BIND_METHOD(b, interacted);
    BIND_SIGNAL(b, banana_interacted);
}

void InteractableBanana::show_interact_ui() { show_interact_prompt(this, true); }
void InteractableBanana::hide_interact_ui() { show_interact_prompt(this, false); }

void InteractableBanana::interacted() {
    show_interact_prompt(this, false);
    remove_from_group("interactable");
    // Outside a tree there is no player to look up; the signal is still sent.
    if (get_tree())
        call_if_offered(get_tree()->get_first_node_in_group("player"), "say", {"Not today..."});
    emit_signal("banana_interacted");
}

}  // namespace game

/*
 * Stands in for another node as an interactable, showing the prompt on this node and forwarding
 * the use to `pass_to`. The target is examined at each offer, and both a use and an unsuitable
 * target end in the same withdrawal.
 */
#include "game/script/interact_passer.h"

#include "game/script/damageable.h"
#include "game/ui/interact.h"

namespace game {

REGISTER_CLASS(InteractPasser, "script/interact_passer")

void InteractPasser::bind(engine::Binder<InteractPasser>& b) {
    BIND_SETTING(b, pass_to, engine::Handle<engine::Node2D>());
    BIND_METHOD(b, show_interact_ui);
    BIND_METHOD(b, hide_interact_ui);
    BIND_METHOD(b, interacted);
}

void InteractPasser::show_interact_ui() {
    engine::Node2D* target = pass_to.get();
    if (!target || target->get_name() != "dead_infectable") {
        withdraw();  // also when the target is gone: nothing is left to hand the use to
        return;
    }
    Interact* prompt = interact_prompt_of(this);
    // An unturned corpse shows nothing yet but stays in the group, so a later offer can succeed.
    if (!prompt || !target->get("infected_already").booleanize())
        return;
    prompt->set_visible(true);
    prompt->set_global_rotation(0.0);  // upright, however the corpse lies
    prompt->set_global_position(get_global_position() + engine::Vector2(0, CORPSE_PROMPT_DROP));
}

void InteractPasser::hide_interact_ui() { show_interact_prompt(this, false); }

// The passer leaves the group after this call, which makes the hand-over a single one.
void InteractPasser::interacted() {
    call_if_offered(pass_to.get(), "interacted");
    withdraw();
}

void InteractPasser::withdraw() {
    remove_from_group("interactable");
    show_interact_prompt(this, false);
}

}  // namespace game

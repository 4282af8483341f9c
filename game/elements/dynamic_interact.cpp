/*
 * Passes requests on between whoever uses the object and its scene: it names the prompt when
 * ready, shows or hides it when asked, and turns a use into a signal. No use is remembered, so
 * each call emits again.
 */
#include "game/elements/dynamic_interact.h"

#include "game/ui/interact.h"

namespace game {

REGISTER_CLASS(DynamicInteract, "elements/dynamic_interact")

void DynamicInteract::bind(engine::Binder<DynamicInteract>& b) {
    BIND_SETTING(b, object_name, "");
    BIND_SETTING(b, action_name, "");
    BIND_METHOD(b, show_interact_ui);
    BIND_METHOD(b, hide_interact_ui);
    BIND_METHOD(b, interacted);
    BIND_SIGNAL(b, interact_activated);
}

void DynamicInteract::_ready() { name_interact_prompt(this, object_name, action_name); }

void DynamicInteract::show_interact_ui() { show_interact_prompt(this, true); }
void DynamicInteract::hide_interact_ui() { show_interact_prompt(this, false); }

void DynamicInteract::interacted() { emit_signal("interact_activated"); }

}  // namespace game

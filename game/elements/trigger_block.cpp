/*
 * Passes the player's first entry on to the partner block as `change_disabled(false)`, then
 * latches.
 */
#include "game/elements/trigger_block.h"

#include "game/script/damageable.h"

namespace game {

REGISTER_CLASS(TriggerBlock, "elements/trigger_block")

void TriggerBlock::bind(engine::Binder<TriggerBlock>& b) {
    BIND_SETTING(b, partner_block, engine::Handle<engine::Node>());
    BIND_METHOD(b, _on_body_shape_entered);
}

void TriggerBlock::_on_body_shape_entered(int64_t, engine::Node* body, int, int) {
    // A missing partner leaves the latch unset, so a later entry can still fire it.
    if (fired || !body || !body->is_in_group("player") || !partner_block)
        return;
    fired = true;
    call_if_offered(partner_block.get(), "change_disabled", {false});
}

}  // namespace game

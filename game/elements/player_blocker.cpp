/*
 * Registers a node whose one bound method queues it, children included, for freeing.
 */
#include "game/elements/player_blocker.h"

namespace game {

REGISTER_CLASS(PlayerBlocker, "elements/player_blocker")

void PlayerBlocker::bind(engine::Binder<PlayerBlocker>& b) { BIND_METHOD(b, destroy); }

void PlayerBlocker::destroy() { queue_free(); }

}  // namespace game

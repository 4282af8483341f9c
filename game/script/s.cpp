/*
 * Registers a node class that only declares two signals.
 */
#include "game/script/s.h"

namespace game {

REGISTER_CLASS(S, "script/s")

void S::bind(engine::Binder<S>& b) {
    BIND_SIGNAL(b, gold_changed);
    BIND_SIGNAL(b, food_changed);
}

}  // namespace game

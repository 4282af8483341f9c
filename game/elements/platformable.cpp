/*
 * Removes the node held in col_to_remove on _ready when platformable is off, and otherwise leaves
 * everything in place.
 */
#include "game/elements/platformable.h"

namespace game {

REGISTER_CLASS(Platformable, "elements/platformable")

void Platformable::bind(engine::Binder<Platformable>& b) {
    BIND_SETTING(b, platformable, true);
    BIND_SETTING(b, col_to_remove, engine::Handle<engine::Node>());
}

void Platformable::_ready() {
    if (!platformable && col_to_remove)
        col_to_remove->queue_free();
}

}  // namespace game

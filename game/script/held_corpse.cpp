/*
 * Keeps one corpse, deleting a replaced one only while parentless.
 */
#include "game/script/held_corpse.h"

namespace game {

void HeldCorpse::hold(engine::Node* made) {
    // Without this test, re-holding the same parentless corpse would store a deleted node.
    if (made != corpse.get())
        release();
    corpse = made;
}

void HeldCorpse::release() {
    if (engine::Node* held = corpse.get(); held && !held->get_parent())
        delete held;
    corpse.reset();
}

}  // namespace game

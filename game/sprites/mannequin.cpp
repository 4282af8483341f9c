/*
 * Exposes the shared person look plus the footwear and hat flags, and leaves throwing the hat to
 * the outfit code.
 */
#include "game/sprites/mannequin.h"

#include "game/components/outfit.h"
#include "game/elements/rigid_hat.h"

namespace game {

REGISTER_CLASS(Mannequin, "sprites/mannequin")

void Mannequin::bind(engine::Binder<Mannequin>& b) {
    bind_person_look(b);
    BIND_SETTING(b, barefoot, true);
    BIND_SETTING(b, wearingHat, true);
    BIND_METHOD(b, dropHat);
}

void Mannequin::dropHat() { throw_outfit_hat(this, wearingHat); }

}  // namespace game

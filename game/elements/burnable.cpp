/*
 * Passes the first `burn` on to the fire spawner and ignores later ones.
 */
#include "game/elements/burnable.h"

#include "game/script/damageable.h"

namespace game {

REGISTER_CLASS(Burnable, "elements/burnable")

void Burnable::bind(engine::Binder<Burnable>& b) {
    BIND_SETTING(b, fire_spawner, engine::Handle<engine::Node>());
    BIND_SETTING(b, burning, false);
    BIND_METHOD(b, burn);
}

void Burnable::burn() {
    engine::Node* spawner = fire_spawner.get();
    // Without a spawner `burning` stays false, so a later `burn` can still succeed.
    if (burning || !spawner)
        return;
    burning = true;
    call_if_offered(spawner, "spawn");
}

}  // namespace game

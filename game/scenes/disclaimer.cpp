/*
 * Picks the way out when continue is pressed, not when the card opens, so it goes by the profile
 * as it stands then.
 */
#include "game/scenes/disclaimer.h"

#include "engine/platform/os.h"
#include "game/script/g.h"
#include "game/script/screens.h"

namespace game {

REGISTER_CLASS(Disclaimer, "scenes/disclaimer")

void Disclaimer::bind(engine::Binder<Disclaimer>& b) {
    BIND_METHOD(b, _on_button_pressed);
    BIND_METHOD(b, _on_exit_pressed);
}

void Disclaimer::_ready() { screens::show_mobile_header(this, "early_access/early_access"); }

void Disclaimer::_on_button_pressed() {
    const G* g = G::of(this);
    // A missing profile counts as nothing to ask, and the plain exit is taken.
    const bool must_read = screens::on_phone(this) && g && !g->terms_accepted;
    screens::leave_by(this, must_read ? "exit_eula" : "exit");
}

void Disclaimer::_on_exit_pressed() { engine::os::quit(); }

}  // namespace game

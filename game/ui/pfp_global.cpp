/*
 * Reads the look from the profile at each refresh and keeps no copy; without a `G` the portrait
 * stays as it was.
 */
#include "game/ui/pfp_global.h"

#include "game/script/g.h"
#include "game/ui/pfp.h"

namespace game {

REGISTER_CLASS(PfpGlobal, "ui/pfp_global")

void PfpGlobal::bind(engine::Binder<PfpGlobal>& b) { BIND_METHOD(b, refresh); }

void PfpGlobal::_ready() { call_deferred("refresh"); }

void PfpGlobal::refresh() {
    if (const G* g = G::of(this))
        draw_portrait(*this, g->player_hat, g->player_hair, g->player_top, g->player_skinShade);
}

}  // namespace game

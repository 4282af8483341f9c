/*
 * Exposes the four sprite slots as settings that start out empty, so a scene can fill in those it
 * has.
 */
#include "game/elements/outfit_female.h"

namespace game {

REGISTER_CLASS(OutfitFemale, "elements/outfit_female")

void OutfitFemale::bind(engine::Binder<OutfitFemale>& b) {
    BIND_SETTING(b, baro, engine::Variant());
    BIND_SETTING(b, overBaro, engine::Variant());
    BIND_SETTING(b, saya, engine::Variant());
    BIND_SETTING(b, overSaya, engine::Variant());
}

}  // namespace game

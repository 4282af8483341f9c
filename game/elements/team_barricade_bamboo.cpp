/*
 * Overrides the breaking step to release the sticks 200 units higher, y growing downward, and then
 * free the barricade.
 */
#include "game/elements/team_barricade_bamboo.h"

#include "game/script/vfx.h"

namespace game {

REGISTER_CLASS(TeamBarricadeBamboo, "elements/team_barricade_bamboo")

void TeamBarricadeBamboo::bind(engine::Binder<TeamBarricadeBamboo>&) {}

void TeamBarricadeBamboo::break_apart() {
    spawn_particle(this, "elements/bamboo_sticks", get_global_position() - engine::Vector2(0, STICKS_RISE));
    queue_free();
}

}  // namespace game

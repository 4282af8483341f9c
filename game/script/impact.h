#pragma once

#include <string>

#include "engine/core/vector2.h"
#include "engine/scene/node.h"

namespace game {

// What strikes leave where they land: dust and a sound by the material struck, which the
// material groups name. Bullets and the team cannon ball share the table.

/// What a material does to a bullet that strikes it.
enum class ImpactEffect { STOP, PENETRATE, PASS };

struct Material {
    const char* group;
    const char* dust;   // colour text of the dust it throws up
    const char* sound;  // sound scene of the strike
    ImpactEffect effect;
};

/// The first material group `struck` is in, in the order dirt, wood, metal, water, rock; none.
const Material* material_of(const engine::Node* struck);

/// Adds `elements/dust` tinted by `colour` at `where` to the current scene at the end of the
/// frame, thrown back at right angles to `heading` (radians), while particles are on; with
/// `skip_on_phones` not on a phone either. The call is bound to `from`.
void add_impact_dust(engine::Node* from, engine::Vector2 where, double heading, const std::string& colour,
                     bool skip_on_phones);

}  // namespace game

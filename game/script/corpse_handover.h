#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/node.h"
#include "game/script/damageable.h"
#include "game/script/held_corpse.h"

namespace game {

class Outfit;

/// What a dying person hands its corpse (`elements/dead_infectable`) before the corpse enters
/// the scene: its last pose, its clothes and skin, its wounds, and what its kind makes of its
/// corpse.
struct CorpseHandover {
    std::string pose = "stand";
    std::string equipped_hair, equipped_top, equipped_bottom, equipped_foot;
    double skin_shade = 0.85;
    std::array<bool, BODY_PARTS.size()> wounds{};  // in the order of BODY_PARTS
    bool pulverized = false;
    bool infected_already = false;  // a monster's corpse: turned, bloody, silent, never rising
    std::optional<bool> canDecay;   // unset: the corpse's own

    /// Takes the clothes and skin of a dressed figure's `outfit`; a figure without one keeps the defaults.
    void dress_as(const Outfit* outfit);
};

/// Fills `corpse` by name; wounds, `pulverized` and `infected_already` are only ever set, so
/// those marked earlier stay. Nothing happens without a corpse.
void corpse_handover(engine::Node* corpse, const CorpseHandover& from);

/// Marks the wound of one body part on `corpse` at once (a hit taken while alive).
void mark_corpse_wound(engine::Node* corpse, const std::string& part);

/// Lays the filled corpse of `dying` into the current scene at world point `at`, at the end of
/// the frame of the death: the bite flag of that moment (`bite`, for those that have one) goes
/// with it, so a bite that killed still counts; the allied corpse layer and the facing follow
/// once it is in. False when there is no corpse, it lies in a scene already, or there is no
/// scene (the corpse is then gone).
bool add_corpse(const engine::Node* dying, engine::Node* corpse, engine::Vector2 at, bool facing_left,
                std::optional<bool> bite = std::nullopt);

}  // namespace game

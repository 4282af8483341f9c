#pragma once

#include <array>
#include <string>

#include "engine/scene/node.h"
#include "game/script/damageable.h"

namespace game {

/// What a dying person hands its corpse (`elements/dead_infectable`) before the corpse enters
/// the scene: its last pose, its clothes and skin, and its wounds.
struct CorpseHandover {
    std::string pose = "stand";
    std::string equipped_hair, equipped_top, equipped_bottom, equipped_foot;
    double skin_shade = 0.85;
    std::array<bool, BODY_PARTS.size()> wounds{};  // in the order of BODY_PARTS
    bool pulverized = false;
};

/// Fills `corpse` by name; wounds and `pulverized` are only ever set, so those marked earlier
/// stay. Nothing happens without a corpse.
void corpse_handover(engine::Node* corpse, const CorpseHandover& from);

/// Marks the wound of one body part on `corpse` at once (a hit taken while alive).
void mark_corpse_wound(engine::Node* corpse, const std::string& part);

}  // namespace game

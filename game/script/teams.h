#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/variant.h"

namespace engine {
class CollisionObject2D;
class Node;
}

namespace game::teams {

// Collision layers (1 to 32) that the teams give meaning to.
constexpr int LAYER_TERRAIN = 1;         // ground and props that bodies stand on or bump into
constexpr int LAYER_PICKABLE = 3;        // scenes only: what the player's reach finds (carried things lying about)
constexpr int LAYER_FOE_SENSED = 7;      // scenes only: what foe senses, frogs and sparrows notice
constexpr int LAYER_FOE_SHOT = 8;        // scenes only: what foe bullets reach
constexpr int LAYER_ALLY_BODY = 12;
constexpr int LAYER_ALLY_PARTS = 13;
constexpr int LAYER_ALLY_SOLID = 14;     // scenes only: what ally fighters' bodies collide with
constexpr int LAYER_CORPSE_PARTS = 15;
constexpr int LAYER_ALLY_BULLET = 16;
constexpr int LAYER_FOE_BODY = 17;
constexpr int LAYER_FOE_PARTS = 18;
constexpr int LAYER_FOE_SOLID = 19;
constexpr int LAYER_SHOT_ONLY = 20;      // things every bullet reaches and no body meets (small animals)
constexpr int LAYER_FOE_BULLET = 21;
constexpr int LAYER_BURNABLE = 22;      // scenes only: what fire spreads to (burnable zones)
constexpr int LAYER_NEUTRAL_SHOT = 23;   // scenes only: what neutral bullets reach
constexpr int LAYER_BLASTABLE = 24;      // scenes only: what a cannon blast reaches besides people's bodies
constexpr int LAYER_BLAST = 25;          // scenes only: cannon blasts, for the detectors they set off
constexpr int LAYER_NEUTRAL_BULLET = 26;

/// The value of layer `n` in a layer or mask word.
constexpr uint32_t bit(int n) { return n >= 1 && n <= 32 ? 1u << (n - 1) : 0u; }

/// What a collision object is to its team; each takes its own layer and mask bits.
enum class Role {
    FIGHTER_BODY,    // the player's and the dynamic soldier's body (clears)
    FIGHTER_PARTS,   // their hit-part areas (clears)
    PERSON_BODY,     // classic and scripted soldier, civilian, worker, infected, aswang
    KICK,            // the kick hurt area of the player and the dynamic soldier (clears)
    BROADCAST,       // the dynamic soldier's broadcast area (clears)
    SENSES,          // the dynamic soldier's `sense` and `eyes` (clears)
    BULLET,
    MELEE,           // a firearm's `melee_hurtbox` and a blade's `hurt_sector` (clears)
    NOISE,           // a firearm's noise area `alert` (clears)
    SPIKED_BARREL,   // its hurt area (clears)
    TEAM_SHOT,       // team cannon ball, .50 shot and artillery shell: area and hurt area (clears)
    VESSEL_HITBOX,   // warship and gun-turret hit box (clears)
    FROG_DETECTOR,
    SPARROW_FEAR,
    HAT_GRAZE,       // the area about a soldier's hat that the other team's bullets knock it off by (clears)
};

/// The bits a role adds for one team, and whether it switches off the other team's.
struct TeamBits {
    uint32_t layer = 0;
    uint32_t mask = 0;
    bool clears = false;
};

/// Whether `team` is one of "ally", "foe" and "neutral".
bool is_team(const std::string& team);

/// The bits of `role` for `team`; none for a team the role has no row for.
TeamBits bits_of(Role role, const std::string& team);

/// Adds the bits of `team` for `role` to those the object already has; a role that clears also
/// switches off the other team's bits. The empty team adds nothing quietly; any other unknown
/// team adds nothing with one console line. False when nothing was applied.
bool apply_team(engine::CollisionObject2D& object, Role role, const std::string& team);

/// The layer and mask words `apply_team` leaves where `current` stood, for things that are no
/// collision object (rays); `current` itself for a team without bits.
TeamBits with_team(TeamBits current, Role role, const std::string& team);

/// `apply_team` on each listed object: a node path from `owner`, or the object itself.
/// The colliders of a list of node paths from `owner` (or of the objects themselves).
std::vector<engine::CollisionObject2D*> listed_colliders(const engine::Node& owner, const engine::Array& listed);
void apply_team_listed(engine::Node& owner, const engine::Array& listed, Role role, const std::string& team);

}  // namespace game::teams

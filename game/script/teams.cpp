/*
 * Turns a role and a team name into collision layer and mask bits. A fixed table holds the bits,
 * `bits_of` reads one cell of it, and `with_team` merges that cell into words an object already
 * has. `apply_team` wraps the merge for a collision object, and `apply_team_listed` runs it over a
 * list. Nothing is stored between calls, so a later team change works from whatever bits the
 * object has then.
 */
#include "game/script/teams.h"

#include <array>

#include "engine/core/console.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/scene/node.h"

namespace game::teams {

namespace {

// These index the `layer` and `mask` arrays of a row, so they must match the column order there.
constexpr int ALLY = 0, FOE = 1, NEUTRAL = 2;

struct Row {
    Role role;
    bool clears;
    std::array<uint32_t, 3> layer;  // ally, foe, neutral
    std::array<uint32_t, 3> mask;
};

constexpr uint32_t NONE = 0;

// One row per role; layers and masks by team.
constexpr Row ROWS[] = {
    {Role::FIGHTER_BODY, true, {bit(12), bit(17), NONE}, {bit(14), bit(19), NONE}},
    {Role::FIGHTER_PARTS, true, {bit(13), bit(18), NONE}, {NONE, NONE, NONE}},
    {Role::PERSON_BODY, false, {bit(12), bit(17), NONE}, {NONE, NONE, NONE}},
    {Role::KICK, true, {NONE, NONE, NONE}, {bit(18), bit(13), NONE}},
    {Role::BROADCAST, true, {NONE, NONE, NONE}, {bit(12), bit(17), NONE}},
    {Role::SENSES, true, {NONE, NONE, NONE}, {bit(17), bit(12) | bit(7), NONE}},
    {Role::BULLET, false, {bit(16), bit(21), bit(26)}, {bit(18), bit(8) | bit(13), bit(23)}},
    {Role::MELEE, true, {NONE, NONE, NONE}, {bit(18), bit(13), NONE}},
    {Role::NOISE, true, {NONE, NONE, NONE}, {bit(17), bit(12), NONE}},
    {Role::SPIKED_BARREL, true, {NONE, NONE, NONE}, {bit(17), bit(12), NONE}},
    {Role::TEAM_SHOT, true, {NONE, NONE, NONE}, {bit(18), bit(13), NONE}},
    {Role::VESSEL_HITBOX, true, {bit(13), bit(18), NONE}, {NONE, NONE, NONE}},
    {Role::FROG_DETECTOR, false, {NONE, NONE, NONE}, {bit(17), bit(12) | bit(7), NONE}},
    {Role::SPARROW_FEAR, false, {NONE, NONE, NONE}, {bit(17), bit(7) | bit(12), bit(7) | bit(12) | bit(17)}},
    {Role::HAT_GRAZE, true, {NONE, NONE, NONE}, {bit(21), bit(16), NONE}},
};

// The match is exact and case-sensitive; the empty string also gives -1, which callers must test
// before indexing a row.
int team_index(const std::string& team) {
    if (team == "ally")
        return ALLY;
    if (team == "foe")
        return FOE;
    if (team == "neutral")
        return NEUTRAL;
    return -1;
}

// A role added without a row would silently get the bits of the first one, FIGHTER_BODY.
const Row& row_of(Role role) {
    for (const Row& r : ROWS)
        if (r.role == role)
            return r;
    return ROWS[0];  // every role has a row
}

}  // namespace

bool is_team(const std::string& team) { return team_index(team) >= 0; }

TeamBits bits_of(Role role, const std::string& team) {
    const int t = team_index(team);
    if (t < 0)
        return {};
    const Row& r = row_of(role);
    // Neutral never clears, so an object that turns neutral keeps the bits of its former team.
    return {r.layer[size_t(t)], r.mask[size_t(t)], r.clears && t != NEUTRAL};
}

bool apply_team(engine::CollisionObject2D& object, Role role, const std::string& team) {
    const int t = team_index(team);
    if (t < 0) {
        // An empty team is an accepted way to leave the object alone, so only a misspelt one is
        // reported.
        if (!team.empty())
            engine::console::warn(object.get_name() + ": unknown team \"" + team + "\", it keeps the layers of its scene");
        return false;
    }
    const TeamBits now = with_team({uint32_t(object.get_collision_layer()), uint32_t(object.get_collision_mask())},
                                   role, team);
    object.set_collision_layer(now.layer);
    object.set_collision_mask(now.mask);
    return true;
}

TeamBits with_team(TeamBits current, Role role, const std::string& team) {
    const int t = team_index(team);
    if (t < 0)
        return current;
    const TeamBits own = bits_of(role, team);
    TeamBits now{current.layer | own.layer, current.mask | own.mask, own.clears};
    if (own.clears) {
        // Example: a FIGHTER_BODY going from ally to foe gains layer 17 and mask 19, then loses
        // layer 12 and mask 14. Bits outside the role's row, such as those set in the scene, stay.
        // A bit that both teams use would stay too, because the own bits are taken out of what is
        // cleared.
        const TeamBits other = bits_of(role, t == ALLY ? "foe" : "ally");
        now.layer &= ~(other.layer & ~own.layer);
        now.mask &= ~(other.mask & ~own.mask);
    }
    return now;
}

std::vector<engine::CollisionObject2D*> listed_colliders(const engine::Node& owner, const engine::Array& listed) {
    std::vector<engine::CollisionObject2D*> colliders;
    for (const engine::Variant& entry : listed) {
        // Scenes list paths from the owner; code may list the objects themselves.
        engine::Object* object =
            entry.get_if<engine::NodePath>() ? owner.get_node_or_null(entry.as_node_path()) : entry.as_object();
        // Entries that resolve to nothing or to another kind of node are dropped without a
        // message.
        if (auto* collider = dynamic_cast<engine::CollisionObject2D*>(object))
            colliders.push_back(collider);
    }
    return colliders;
}

void apply_team_listed(engine::Node& owner, const engine::Array& listed, Role role, const std::string& team) {
    for (engine::CollisionObject2D* collider : listed_colliders(owner, listed))
        apply_team(*collider, role, team);
}

}  // namespace game::teams

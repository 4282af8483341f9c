// The team layer table: what each role adds for its team, and what it switches off.

#include "engine/physics/area_2d.h"
#include "game/script/teams.h"
#include "tests/harness/test_tree.h"

namespace game::testing {
namespace {

using teams::bit;
using teams::Role;

class TeamsTest : public engine::testing::TestTree {};

TEST_F(TeamsTest, RolesAddTheirTeamsBitsAndClearingRolesDropTheOtherTeams) {
    const uint32_t scene_bits = bit(1) | bit(3);
    struct Case {
        Role role;
        const char* team;
        uint32_t layer, mask;  // given by the scene before the team applies
        uint32_t expected_layer, expected_mask;
    } cases[] = {
        // the other team's bits, as a scene might have left them, go where the role clears
        {Role::FIGHTER_BODY, "ally", bit(17) | scene_bits, bit(19) | scene_bits, bit(12) | scene_bits, bit(14) | scene_bits},
        {Role::FIGHTER_BODY, "foe", bit(12), bit(14), bit(17), bit(19)},
        {Role::FIGHTER_PARTS, "foe", bit(13) | bit(15), 0, bit(18) | bit(15), 0},
        {Role::SENSES, "ally", 0, bit(12) | bit(7) | bit(1), 0, bit(17) | bit(1)},
        {Role::SENSES, "foe", 0, bit(17), 0, bit(12) | bit(7)},
        {Role::KICK, "ally", 0, bit(13), 0, bit(18)},
        {Role::VESSEL_HITBOX, "ally", bit(18), 0, bit(13), 0},
        // roles that do not clear only add
        {Role::PERSON_BODY, "foe", bit(12), 0, bit(12) | bit(17), 0},
        {Role::BULLET, "ally", 0, scene_bits, bit(16), bit(18) | scene_bits},
        {Role::BULLET, "foe", 0, scene_bits, bit(21), bit(8) | bit(13) | scene_bits},
        {Role::BULLET, "neutral", 0, scene_bits, bit(26), bit(23) | scene_bits},
        {Role::FROG_DETECTOR, "neutral", 0, bit(1), 0, bit(1)},
        {Role::SPARROW_FEAR, "neutral", 0, 0, 0, bit(7) | bit(12) | bit(17)},
        // neutral where the role has no neutral row: nothing, even for a clearing role
        {Role::FIGHTER_BODY, "neutral", bit(17), bit(19), bit(17), bit(19)},
    };
    for (const Case& c : cases) {
        auto* object = add(new engine::Area2D());
        object->set_collision_layer(c.layer);
        object->set_collision_mask(c.mask);
        EXPECT_TRUE(teams::apply_team(*object, c.role, c.team));
        EXPECT_EQ(object->get_collision_layer(), c.expected_layer) << int(c.role) << " " << c.team;
        EXPECT_EQ(object->get_collision_mask(), c.expected_mask) << int(c.role) << " " << c.team;
    }
    EXPECT_TRUE(lines().empty());
}

TEST_F(TeamsTest, NoTeamLeavesTheSceneBitsAndOnlyAMisspeltOneIsReported) {
    auto* object = add(new engine::Area2D());
    object->set_name("bullet");
    object->set_collision_layer(bit(1));
    object->set_collision_mask(bit(15));
    EXPECT_FALSE(teams::apply_team(*object, Role::FIGHTER_BODY, ""));
    EXPECT_TRUE(lines().empty());
    EXPECT_FALSE(teams::apply_team(*object, Role::FIGHTER_BODY, "Ally"));
    EXPECT_EQ(object->get_collision_layer(), bit(1));
    EXPECT_EQ(object->get_collision_mask(), bit(15));
    EXPECT_TRUE(printed("WARNING: bullet: unknown team \"Ally\", it keeps the layers of its scene"));
}

}  // namespace
}  // namespace game::testing

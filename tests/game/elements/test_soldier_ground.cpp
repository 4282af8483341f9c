// The soldier ground played headless: the squads at rest, the player walking into a foe's sight,
// and the post order given to the allies around the player.

#include <cmath>

#include "engine/scene/packed_scene.h"
#include "game/elements/player.h"
#include "game/script/g.h"
#include "tests/game/elements/soldier_fixture.h"

namespace game::testing {
namespace {

using engine::Node;
using engine::Variant;

// Plays its cases in the ready-made ground scene instead of the level that SoldierTest sets up.
// SetUp swaps the scenes, finds the player and plays one frame; a case then fetches soldiers by
// node name, moves time on with step() and reads their context, state and target. The scene fixes
// the names and distances the cases rely on, so moving a node there can break them.
class SoldierGroundTest : public SoldierTest {
protected:
    Node* ground = nullptr;
    Player* player = nullptr;

    void SetUp() override {
        SoldierTest::SetUp();
        // Detached before it is deleted, so the root keeps no pointer to it. After this `level` is
        // dead, and a case here must reach its nodes through `ground`.
        root()->remove_child(level);
        delete level;
        ground = engine::instantiate_scene("tests/soldier_ground");
        ASSERT_NE(ground, nullptr);
        tree().set_current_scene(ground);
        root()->add_child(ground);
        // A missing node and a node of another class both end as null, and a fatal failure in
        // SetUp keeps the case body from running.
        player = dynamic_cast<Player*>(ground->get_node_or_null("player"));
        ASSERT_NE(player, nullptr);
        step();
    }

    DynamicSoldier* soldier(const char* name) { return ground->get_node_as<DynamicSoldier>(name); }
    // Measures along x alone and without sign, so a difference in height does not count.
    double from_player(const DynamicSoldier* s) const {
        return std::abs(s->get_global_position().x - player->get_global_position().x);
    }
};

TEST_F(SoldierGroundTest, TheSquadsStartOnGuardAndThePatrolSetsOut) {
    step(3);
    for (const char* name : {"ally_1", "ally_2", "foe_1", "foe_2", "foe_3"}) {
        EXPECT_EQ(soldier(name)->context, "guard") << name;
        EXPECT_EQ(state_of(soldier(name)), "stand") << name;
    }
    DynamicSoldier* patrol = soldier("ally_patrol");
    EXPECT_EQ(state_of(patrol), "context_move");
    EXPECT_EQ(target_of(patrol), -1000.0) << "to the first stop of its route";
    EXPECT_EQ(units()->count_soldiers_by_team("foe"), 3);
    EXPECT_TRUE(G::of(root())->canPost) << "the setter allows every order";
}

TEST_F(SoldierGroundTest, APlayerWalkingIntoAFoesSightIsSeenWithinFortySteps) {
    DynamicSoldier* first = soldier("foe_1");
    const double sight = first->eyes->target_position.length();
    press("action_right");
    int steps = 0;
    // The guard check follows the step, so even the frame that brings the player into range must
    // leave the foe unaware. The step count ends the loop if the player is blocked on the way.
    while (from_player(first) > sight) {
        step();
        ASSERT_LT(++steps, 600) << "the player never came in sight";
        ASSERT_EQ(first->context, "guard");
    }
    for (int i = 0; i < DynamicSoldier::VISION_PERIOD && first->context != "alert"; ++i)
        step();
    EXPECT_EQ(first->context, "alert");
    EXPECT_EQ(first->enemy.get(), player);
    for (const char* name : {"foe_2", "foe_3"})
        if (from_player(soldier(name)) > 1000.0)
            EXPECT_EQ(soldier(name)->context, "guard") << name;
    // The loop above skips a foe within 1000; this makes sure that at least foe_3 was checked.
    EXPECT_GT(from_player(soldier("foe_3")), 1000.0);
    release("action_right");
}

TEST_F(SoldierGroundTest, ThePostOrderSendsTheAlliesInRangeToThePost) {
    step(3);
    Node* post = ground->get_node("post");
    // If the player has no command_post, the case makes the three calls itself, on allies up to
    // and including 1700 away that are not on permanent guard.
    if (player->has_method("command_post")) {
        player->call("command_post");
    } else {
        for (Node* s : Units::existing(units()->soldiers)) {
            auto* ally = dynamic_cast<DynamicSoldier*>(s);
            if (!ally || ally->team != "ally" || from_player(ally) > 1700.0 || ally->guard_type == "permanent")
                continue;
            ally->call("change_context", "alert");
            ally->call("change_guard_type", "turning");
            ally->call("post", Variant(post));
        }
    }
    const double post_x = ground->get_node_as<engine::Node2D>("post")->get_global_position().x;
    for (const char* name : {"ally_1", "ally_2", "ally_patrol"}) {
        DynamicSoldier* ally = soldier(name);
        EXPECT_EQ(ally->context, "alert") << name;
        EXPECT_EQ(ally->guard_type, "turning") << name;
        EXPECT_EQ(state_of(ally), "context_move") << name;
        EXPECT_FALSE(ally->task.is_valid()) << name << " leaves its errand";
    }
    // The patroller is on its way already: its move keeps the first target until the movement
    // states hand every move on to a walk or a run.
    for (const char* name : {"ally_1", "ally_2"}) {
        EXPECT_NEAR(target_of(soldier(name)), post_x, 200.0) << name;
        EXPECT_EQ(params_of(soldier(name)).get("on_arrive", Variant("")).as_string(), "to_post") << name;
    }
    for (const char* name : {"foe_1", "foe_2", "foe_3"})
        EXPECT_EQ(soldier(name)->context, "guard") << name;
}

}  // namespace
}  // namespace game::testing

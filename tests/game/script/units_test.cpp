/*
 * Checks the lists in which Units registers the nodes of a level: adding and removing, emptying
 * them, and counting soldiers by team. Nodes go in through the typed methods or by name through
 * call, and come back as plain pointers through Units::existing. An entry can outlast its node, so
 * a list's size and the number of soldiers counted may differ.
 */
#include <gtest/gtest.h>

#include "services_fixture.h"
#include "soldier_doubles.h"

namespace game::testing {
namespace {

using UnitsTest = ServicesTest;

TEST_F(UnitsTest, AddKeepsOneEntryPerNodeAndRemoveOfAbsentNodeDoesNothing) {
    auto* first = spawn<DynamicSoldierDouble>();
    auto* second = spawn<DynamicSoldierDouble>();

    units->add_soldier(first);
    // Adding the same node by name must find the entry made by the typed call, so `first` stays
    // listed once.
    units->call("add_soldier", first);
    units->add_soldier(second);
    units->remove_post(first);
    units->remove_soldier(spawn<DynamicSoldierDouble>());

    EXPECT_EQ(Units::existing(units->soldiers), (std::vector<engine::Node*>{first, second}));
    EXPECT_TRUE(units->posts.empty());
    units->remove_soldier(first);
    EXPECT_EQ(Units::existing(units->soldiers), (std::vector<engine::Node*>{second}));
}

TEST_F(UnitsTest, ResetEmptiesEveryListButPosts) {
    auto* node = spawn<engine::Node2D>();
    units->add_infected(node);
    units->add_soldier(node);
    units->add_wall(node);
    units->add_tower(node);
    units->add_post(node);

    units->reset();

    EXPECT_TRUE(units->infecteds.empty() && units->soldiers.empty() && units->walls.empty() &&
                units->towers.empty());
    EXPECT_EQ(Units::existing(units->posts), (std::vector<engine::Node*>{node}));
}

TEST_F(UnitsTest, SoldiersFreedWithTheirSceneStayListedButAreNotCounted) {
    for (const char* team : {"ally", "ally", "foe"}) units->add_soldier(spawn<ClassicSoldierDouble>(team));
    auto* survivor = add(new ClassicSoldierDouble("ally"), root());  // outlives the scene
    units->add_soldier(survivor);
    units->add_soldier(spawn<engine::Node>());  // no team: never counted
    EXPECT_EQ(units->count_soldiers_by_team("ally"), 3);

    // The change frees the three spawned soldiers and the plain node. All five entries remain, but
    // only the survivor under the root counts.
    tree().change_scene_to_node(new engine::Node());
    step();

    EXPECT_EQ(units->soldiers.size(), 5u);
    EXPECT_EQ(units->count_soldiers_by_team("ally"), 1);
    EXPECT_EQ(units->call("count_soldiers_by_team", "foe"), engine::Variant(0));
    EXPECT_EQ(units->get("soldiers").as_array().size(), 5u);
    EXPECT_TRUE(lines().empty());
}

}  // namespace
}  // namespace game::testing

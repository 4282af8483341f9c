/*
 * Puts records into the census service and reads them back as dictionaries, looked up by kind and
 * id. The fixture adds a new census under the root before each test, so no test has to clear up
 * after another. The first three tests call the service directly, while the last lets a thousand
 * CensusClientDouble nodes make their own ids and records as they enter the tree.
 */
#include <gtest/gtest.h>

#include <set>


#include "services_fixture.h"
#include "soldier_doubles.h"

namespace game::testing {
namespace {

using engine::Dictionary;
using engine::Vector2;
using CensusTest = ServicesTest;

TEST_F(CensusTest, RecordsCarryTheirKeysAndAMissingIdGivesAnEmptyRecord) {
    census->record_soldier("s1", "camp", 62.5, "krag", Vector2(10, 20));
    census->record_crop("c1", "farm", "rice", 3, true, Vector2(5, 0));
    census->record_bank("b1", 400, 2);

    EXPECT_EQ(census->get_soldier("s1"), (Dictionary{{"id", "s1"},
                                                     {"scene", "camp"},
                                                     {"health", 62.5},
                                                     {"primary", "krag"},
                                                     {"position", Vector2(10, 20)}}));
    EXPECT_EQ(census->get_crop("c1"), (Dictionary{{"id", "c1"},
                                                  {"scene", "farm"},
                                                  {"type", "rice"},
                                                  {"maturity", 3},
                                                  {"with_fruit", true},
                                                  {"position", Vector2(5, 0)}}));
    EXPECT_EQ(census->call("get_bank", "b1"), engine::Variant(Dictionary{{"id", "b1"}, {"content", 400}, {"level", 2}}));
    EXPECT_TRUE(census->get_soldier("nobody").empty());
    EXPECT_TRUE(census->get_bank("s1").empty());  // kinds are kept apart
}

TEST_F(CensusTest, RecordingAgainReplacesTheWholeRecord) {
    census->record_wall("w1", 300, 1);
    census->record_wall("w1", 120, 2);

    EXPECT_EQ(census->get_wall("w1"), (Dictionary{{"id", "w1"}, {"health", 120}, {"level", 2}}));
    EXPECT_EQ(census->wall.size(), 1u);
}

TEST_F(CensusTest, RemoveErasesOnlyThatRecordAndIgnoresUnknownIds) {
    census->record_infected("i1", "village", 40.0, Vector2());
    census->record_infected("i2", "village", 80.0, Vector2());

    census->remove_infected("i1");
    // The second call meets an id that is already gone, and no crop was ever recorded. Neither may
    // disturb i2, which shares its scene with i1.
    census->remove_infected("i1");
    census->remove_crop("nothing");

    EXPECT_TRUE(census->get_infected("i1").empty());
    EXPECT_FALSE(census->get_infected("i2").empty());
}

// The time and a random number from 1 to 9999 alone would collide for some of these, and a
// collision lets one soldier's record overwrite another's.
TEST_F(CensusTest, ThousandUnitsStartingInOneFrameGetDistinctIdsAndRecords) {
    std::vector<CensusClientDouble*> clients;
    // The units are gathered under a node outside the tree, so their _ready calls all run inside
    // the single add below and no frame passes between two ids. If a number from 1 to 9999 were
    // all that told them apart, the 499500 pairs among 1000 units would give about 50 collisions
    // on average.
    auto* scene = new engine::Node();
    for (int i = 0; i < 1000; ++i) {
        auto* client = new CensusClientDouble();
        client->set_name("unit_" + std::to_string(i));
        scene->add_child(client);
        clients.push_back(client);
    }
    add(scene);

    std::set<std::string> ids;
    for (CensusClientDouble* client : clients) {
        EXPECT_EQ(client->id.find_first_not_of("0123456789"), std::string::npos) << client->id;
        ids.insert(client->id);
    }
    EXPECT_EQ(ids.size(), 1000u);
    // A client that finds a record under its id writes none, so a single shared id would leave 999
    // records here.
    EXPECT_EQ(census->soldier.size(), 1000u);
}

}  // namespace
}  // namespace game::testing

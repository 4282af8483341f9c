/*
 * Checks how the level facts in `lv` follow the walls listed in `units`, and what a change of
 * walls does to the soldiers listed there. Walls go in and out through `units`; the bands on `lv`
 * are correct as soon as that call returns, while the soldiers are sent off at the end of the
 * frame, so those checks need a step() first. The last test covers the daypart and its signals.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "services_fixture.h"
#include "soldier_doubles.h"

namespace game::testing {
namespace {

using Bands = std::vector<std::pair<const char*, double>>;

class LvTest : public ServicesTest {
protected:
    // Reads through get, so a band has to be reachable by its name as well as hold the value.
    // Bands missing from the list are not checked.
    void expect_bands(const Bands& expected) {
        for (const auto& [name, value] : expected) EXPECT_DOUBLE_EQ(lv->get(name).as_float(), value) << name;
    }
};

// For walls at 0 and 1000. An inner band lies 80 to 580 inside its wall, so the right one runs
// from 1000 - 580 = 420 to 1000 - 80 = 920; an outer band lies 80 to 1580 outside, so the right
// one ends at 1000 + 1580 = 2580.
const Bands BANDS_0_1000 = {
    {"wall_left_left", 80},      {"wall_left_right", 580},    {"wall_right_left", 420},
    {"wall_right_right", 920},   {"center_left", 580},        {"center_right", 420},
    {"outer_left_left", -1580},  {"outer_left_right", -80},   {"outer_right_left", 1080},
    {"outer_right_right", 2580},
};

TEST_F(LvTest, TwoWallsSetEveryBand) {
    units->add_wall(wall_at(1000));
    EXPECT_FALSE(lv->left_wall || lv->right_wall);  // one wall: no pair yet
    EXPECT_EQ(lv->wall_right_right, 0.0);
    units->add_wall(wall_at(0));

    expect_bands(BANDS_0_1000);
    EXPECT_EQ(lv->left_wall->get_global_position().x, 0.0);
}

TEST_F(LvTest, BandsFollowTheOutermostWallsAndKeepTheirValuesBelowTwoWalls) {
    units->add_wall(wall_at(0));
    auto* right = wall_at(1000);
    units->add_wall(right);
    auto* middle = wall_at(400);
    units->add_wall(middle);
    expect_bands(BANDS_0_1000);

    auto* far_right = wall_at(2000);
    units->add_wall(far_right);
    units->remove_wall(far_right);
    expect_bands(BANDS_0_1000);  // back to the wall at 1000

    auto* freed = wall_at(5000);
    units->add_wall(freed);
    freed->queue_free();  // stays listed, as when its scene is left
    step();
    // The rightmost living wall is now the one at 400: 400 - 580 = -180, 400 - 80 = 320 and 400 +
    // 1580 = 1980. Had the freed wall at 5000 counted, wall_right_right would be 4920.
    units->remove_wall(right);
    expect_bands({{"wall_left_left", 80}, {"wall_right_left", -180}, {"wall_right_right", 320},
                  {"outer_right_right", 1980}});

    // One living wall is left, at 0, which makes no pair, so the values from before stand.
    units->remove_wall(middle);
    expect_bands({{"wall_left_left", 80}, {"wall_right_left", -180}, {"wall_right_right", 320}});
}

TEST_F(LvTest, WallChangeSendsOnlyFreeClassicSoldiersToTheirBandsAtTheEndOfTheFrame) {
    auto* free_soldier = spawn<ClassicSoldierDouble>();
    auto* stationed = spawn<ClassicSoldierDouble>();
    stationed->station = engine::Variant(spawn<engine::Node>());
    auto* station_gone = spawn<ClassicSoldierDouble>();
    auto* old_station = spawn<engine::Node>();
    station_gone->station = engine::Variant(old_station);
    auto* running = spawn<ClassicSoldierDouble>();
    running->change_state("run");
    auto* dynamic = spawn<DynamicSoldierDouble>();
    auto* freed = spawn<ClassicSoldierDouble>();
    for (engine::Node* soldier : std::vector<engine::Node*>{free_soldier, stationed, station_gone, running, dynamic, freed})
        units->add_soldier(soldier);
    freed->queue_free();
    old_station->queue_free();
    // Carries out both frees before any wall is added: one registered soldier is gone, and another
    // keeps a station that no longer exists and so counts as free.
    step();

    units->add_wall(wall_at(0));
    units->add_wall(wall_at(1000));
    EXPECT_EQ(free_soldier->current_state_name(), "watch");  // not before the end of the frame
    step();

    EXPECT_EQ(free_soldier->current_state_name(), "wall_perimeter");
    EXPECT_EQ(station_gone->current_state_name(), "wall_perimeter");
    EXPECT_EQ(stationed->current_state_name(), "watch");
    EXPECT_EQ(running->current_state_name(), "run");
    // This double has a change_state too, so the empty string shows that it was not called.
    EXPECT_EQ(dynamic->requested_state, "");
}

TEST_F(LvTest, DaypartChangeEmitsItsSignalAndIgnoresUnknownParts) {
    engine::testing::SignalRecorder dawn(lv, "daypart_dawn"), dusk(lv, "daypart_dusk");

    lv->call("daypart_change", "dusk");
    lv->daypart_change("noon");
    lv->daypart_change("");

    EXPECT_EQ(dusk.count(), 1u);
    EXPECT_FALSE(dawn.fired());
    EXPECT_EQ(lv->daypart, "dusk");
    EXPECT_TRUE(lines().empty());
}

}  // namespace
}  // namespace game::testing

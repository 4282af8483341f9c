// The profile service `g`: counters and their bars, level unlocks, toasts, start-up and the
// operations on the save file.

#include "engine/core/callable.h"
#include "engine/ui/progress_bar.h"
#include "tests/game/script/test_g_fixture.h"

namespace game::testing {
namespace {

// Drives the profile service through its counters, level unlocks, toasts and save operations, and
// checks each effect where it lands: fields in memory, JSON on disk, console lines, signals and
// nodes under the root. Most tests begin with start_with_bars, which writes a save, enters a scene
// with both bars, starts the services, lets one frame pass and only then subscribes to the hub.
// Tests that start the services themselves do so to control the save, the platform option or the
// missing hub. The signal counts are shared by the handlers and the test body, so a test zeroes
// them just before the call it measures.
class GTest : public ProfileTest {
protected:
    G* g = nullptr;
    engine::ProgressBar* gold_bar = nullptr;
    engine::ProgressBar* food_bar = nullptr;
    int gold_signals = 0;
    int food_signals = 0;

    // A profile started again (its file exists) in a scene that carries both bars, bound at the
    // end of the first frame.
    void start_with_bars() {
        write_text(save_file(), "{}");
        auto* scene = new engine::Node2D();
        gold_bar = new engine::ProgressBar();
        gold_bar->add_to_group("bar_gold_ui");
        food_bar = new engine::ProgressBar();
        food_bar->add_to_group("bar_food_ui");
        scene->add_child(gold_bar);
        scene->add_child(food_bar);
        enter_scene(scene);
        g = start_services();
        // Without this frame the bars would still be unbound, and the checks on their values after
        // a counter change would fail.
        step_frames(1);
        engine::Node* hub = tree.get_root()->get_node_or_null("s");
        // Subscribing after start-up keeps the signals of the first load out of the counts.
        hub->connect("gold_changed", engine::Callable(hub, [this](const engine::Array&) {
                         ++gold_signals;
                         return engine::Variant();
                     }));
        hub->connect("food_changed", engine::Callable(hub, [this](const engine::Array&) {
                         ++food_signals;
                         return engine::Variant();
                     }));
    }

    // Looks only at direct children of the root, so a toast nested deeper would be missed. Child
    // order is kept, which lets tests index toasts in the order they were shown.
    std::vector<engine::Node*> toasts() {
        std::vector<engine::Node*> found;
        for (engine::Node* child : tree.get_root()->get_children())
            if (child->is_class("ui/message"))
                found.push_back(child);
        return found;
    }

    // The first "text" is the name of a child node, the second a property on that node.
    std::string toast_text(engine::Node* toast) { return toast->get_node("text")->get("text").to_string(); }
};

// The expected number is the counter's value; the bar may show less, because it stops at its
// maximum.
struct CounterCase {
    int start;
    int amount;
    const char* operation;
    int expected;
};

class ChangeGoldTest : public GTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(ChangeGoldTest, ClampsAtZeroEmitsOnceAndRefreshesTheBar) {
    start_with_bars();
    g->gold = GetParam().start;
    // Zeroed after the start value is set, so the count covers change_gold alone.
    gold_signals = 0;
    g->change_gold(GetParam().amount, GetParam().operation);
    EXPECT_EQ(g->gold, GetParam().expected);
    EXPECT_EQ(gold_signals, 1);
    EXPECT_EQ(gold_bar->get_value(), std::min(GetParam().expected, 5500));  // past the cap it shows full
    EXPECT_EQ(gold_bar->get_max(), 5500);
}

// 4 - 10 would be -6 and becomes 0, and setting -3 also ends at 0. The unknown "x" leaves 5 alone
// yet still emits once. 6000 is kept in the counter although the bar stops at 5500.
INSTANTIATE_TEST_SUITE_P(Operations, ChangeGoldTest,
                         ::testing::Values(CounterCase{4, 10, "-", 0}, CounterCase{4, 10, "+", 14},
                                           CounterCase{5, 5, "x", 5}, CounterCase{0, 6000, "=", 6000},
                                           CounterCase{9, -3, "=", 0}));

class ChangeFoodTest : public GTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(ChangeFoodTest, KnowsOnlyPlusAndMinus) {
    start_with_bars();
    g->food = GetParam().start;
    food_signals = 0;
    g->change_food(GetParam().amount, GetParam().operation);
    EXPECT_EQ(g->food, GetParam().expected);
    EXPECT_EQ(food_signals, 1);
    EXPECT_EQ(food_bar->get_value(), GetParam().expected);
    EXPECT_EQ(food_bar->get_max(), 5000);
}

// "=" is not an operation for food, so 3 stays 3 where gold would become 7, but the signal is
// still sent. 3 - 7 is held at 0.
INSTANTIATE_TEST_SUITE_P(Operations, ChangeFoodTest,
                         ::testing::Values(CounterCase{3, 7, "=", 3}, CounterCase{3, 7, "-", 0},
                                           CounterCase{3, 7, "+", 10}));

TEST_F(GTest, AmountsCalledByNameAreCutTowardZero) {
    start_with_bars();
    // Calling by name hands over a double, which must be cut to an integer: 2.9 adds 2, where
    // rounding would add 3.
    g->call("change_gold", 2.9, "+");
    EXPECT_EQ(g->gold, 2);
    g->call("change_food", 7.99, "+");
    EXPECT_EQ(g->food, 7);
}

TEST_F(GTest, BarsAreBoundAtTheEndOfTheFirstFrameAndForgottenWithTheirScene) {
    write_text(save_file(), R"({"gold":300,"food":20})");
    auto* scene = new engine::Node2D();
    auto* bar = new engine::ProgressBar();
    bar->add_to_group("bar_gold_ui");
    scene->add_child(bar);
    enter_scene(scene);
    g = start_services();
    // The profile is already started here, but the bar receives the loaded 300 only when it is
    // bound.
    EXPECT_NE(bar->get_value(), 300);
    step_frames(1);
    EXPECT_EQ(bar->get_value(), 300);
    EXPECT_EQ(bar->get_max(), 5500);

    enter_scene();  // the bar goes with its scene; the counters keep working without it
    g->change_gold(5, "+");
    EXPECT_EQ(g->gold, 305);
}

TEST_F(GTest, CountersWorkWithoutHubOrBars) {
    // Only g is added, with no hub to emit through and no bar to refresh, so change_gold and
    // change_food must cope with both being absent.
    g = add_service<G>("g", "script/g");
    g->change_gold(5, "+");
    g->change_food(5, "+");
    EXPECT_EQ(g->gold, 5);
    EXPECT_EQ(g->food, 5);
    EXPECT_EQ(g->get_gold_ui(), nullptr);
}

TEST_F(GTest, LoadingEmitsBothSignalsButLeavesTheBars) {
    start_with_bars();
    // Replaces the file after start-up, so loadSaved has a new value to bring in. The food signal
    // is expected even though the file names only gold.
    write_text(save_file(), R"({"gold":50})");
    gold_signals = food_signals = 0;
    ASSERT_TRUE(g->loadSaved());
    EXPECT_EQ(gold_signals, 1);
    EXPECT_EQ(food_signals, 1);
    // The bar keeps the 0 from its binding: loading changes the counter to 50 without refreshing
    // the bar.
    EXPECT_EQ(gold_bar->get_value(), 0);
}

TEST_F(GTest, UnlockLevelAddsAKeyOnceAndSavesOnlyThen) {
    start_with_bars();
    // With the file gone, its return is proof of a save. "training" is already unlocked and must
    // not write; "awol" is new, so it is appended and saved.
    std::filesystem::remove(save_file());
    g->unlock_level("training");
    EXPECT_FALSE(g->has_save_file());
    g->unlock_level("awol");
    EXPECT_EQ(g->unlocked_levels, (engine::Array{"training", "awol"}));
    EXPECT_EQ(read_save()["unlocked_levels"], nlohmann::json({"training", "awol"}));
}

TEST_F(GTest, FirstStartPrintsTwoLinesAndShowsNoToast) {
    g = start_services();
    // Compares the whole console, so the order counts and an extra line fails: the new save is
    // created first, then loaded.
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"New save created.", "Save loaded successfully!"}));
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(g->player_name, "Kestoval Games");
    EXPECT_EQ(read_save()["player_name"], "Kestoval Games");
}

TEST_F(GTest, LaterStartLoadsTheFileWithoutWritingIt) {
    write_text(save_file(), R"({"gold":12.0,"player_name":"Andres"})");
    g = start_services();
    EXPECT_EQ(console.lines(), std::vector<std::string>{"Save loaded successfully!"});
    EXPECT_EQ(g->gold, 12);
    EXPECT_EQ(g->player_name, "Andres");
    // Compares the raw text, so even a rewrite with equal values, such as 12 for 12.0, would fail.
    EXPECT_EQ(read_text(save_file()), R"({"gold":12.0,"player_name":"Andres"})");
}

TEST_F(GTest, ResetRestoresDefaultsShowsAToastAndLeavesTheSceneValues) {
    start_with_bars();
    g->unlock_level("awol");
    g->gold = 70;
    g->player_hat = "salakot";
    g->game_mode = "frontlines";
    g->canFuego = true;
    g->max_gold = 100;
    g->reset_to_defaults();

    EXPECT_EQ(g->gold, 0);
    EXPECT_EQ(g->player_hat, "buri");
    EXPECT_EQ(g->player_name, "Kestoval Games");
    // Read from disk, which shows that the reset also saves: unlock_level had already written
    // "awol" there.
    EXPECT_EQ(read_save()["unlocked_levels"], nlohmann::json({"training"}));
    EXPECT_EQ(g->game_mode, "frontlines");
    EXPECT_TRUE(g->canFuego);
    EXPECT_EQ(g->max_gold, 100);
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toast_text(toasts()[0]), "Reset to defaults.");
}

TEST_F(GTest, DeleteRemovesTheFileButNotTheProfileInMemory) {
    start_with_bars();
    g->gold = 33;
    // Drops the start-up lines, since the next check compares the complete output.
    console.clear();
    EXPECT_TRUE(g->deleteSaved());
    EXPECT_EQ(console.lines(), std::vector<std::string>{"Save file deleted successfully."});
    EXPECT_FALSE(g->has_save_file());
    EXPECT_EQ(g->gold, 33);
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toast_text(toasts()[0]), "Save Deleted.");
    // Equality covers the whole dictionary, so a missing file must report no size or time.
    EXPECT_EQ(g->get_save_file_info(), (engine::Dictionary{{"exists", false}}));

    console.clear();
    EXPECT_FALSE(g->deleteSaved());
    EXPECT_EQ(console.lines(), std::vector<std::string>{"No save file to delete."});

    // Saving after a delete recreates the file from the profile still in memory.
    ASSERT_TRUE(g->save());
    EXPECT_TRUE(g->has_save_file());
}

TEST_F(GTest, SaveFileInfoGivesSizeAndTime) {
    g = start_services();
    engine::Dictionary info = g->get_save_file_info();
    EXPECT_EQ(info.get("exists"), engine::Variant(true));
    EXPECT_EQ(info.get("size").as_int(), int64_t(std::filesystem::file_size(save_file())));
    EXPECT_GT(info.get("modified_time").as_int(), 1600000000);
}

TEST_F(GTest, ToastsHangAtTheRootWithTheirText) {
    start_with_bars();
    g->message("Gold stolen!");
    g->message("Second");
    ASSERT_EQ(toasts().size(), 2u);
    EXPECT_EQ(toast_text(toasts()[0]), "Gold stolen!");
    EXPECT_EQ(toast_text(toasts()[1]), "Second");
}

TEST_F(GTest, MissingToastSceneIsReported) {
    start_with_bars();
    const std::string empty_res = dir + "/res";
    std::filesystem::create_directory(empty_res);
    // Switched only after start_with_bars, so the services start with the normal resources and
    // just the toast's scene lookup fails.
    engine::resources::set_root(empty_res);
    console.clear();
    g->message("Hello");
    EXPECT_EQ(console.lines(), std::vector<std::string>{"Message scene not found: Hello"});
    EXPECT_TRUE(toasts().empty());
}

TEST_F(GTest, PhoneIsKnownFromThePlatformName) {
    // Set before the services start, because is_mobile is checked straight afterwards with no
    // frame in between.
    engine::app_options().mobile = true;
    g = start_services();
    EXPECT_TRUE(g->is_mobile);
}

TEST_F(GTest, DesktopIsNoPhone) {
    g = start_services();
    EXPECT_FALSE(g->is_mobile);
}

}  // namespace
}  // namespace game::testing

// The save file "variable.save": its exact text, loading, and what a broken or hostile file does.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

#include "tests/game/script/test_g_fixture.h"

namespace game::testing {
namespace {

// A new profile as written on the very first start: compact, keys in code-point order, whole
// numbers without a fraction.
const char* const NEW_PROFILE =
    R"({"ally_affiliation":"regular","ally_number":1,"ally_weapon":"enslaver","day_ones":false,)"
    R"("dos_alive":true,"early_mobile":true,"enemy_affiliation":"american","enemy_number":1,)"
    R"("enemy_weapon":"krag","food":0,"gold":0,"gore":true,"gunshot_volume":0.75,"inControl":true,)"
    R"("is_minor":"unknown","particles":true,"player_bottom":"white","player_facial":"none",)"
    R"("player_foot":"sandals","player_hair":"flat","player_hat":"buri","player_head":"normal",)"
    R"("player_health":100.0,"player_name":"Kestoval Games","player_rank":14,"player_rank_bg":"black",)"
    R"("player_skinShade":0.7,"player_top":"white","player_webbing":"1","save_version":"1.0",)"
    R"("streak_taoIbon":0,"terms_accepted":false,"ui_mainHud_size":1.3,"unlocked_levels":["training"],)"
    R"("uno_alive":true})";

using SaveFileTest = ProfileTest;

// Each test gets an empty user directory, so the start finds no save and writes its defaults.
// Comparing the whole text pins key order and number style too: the rank must appear as 14, while
// the health keeps its fraction as 100.0.
TEST_F(SaveFileTest, FirstStartWritesTheNewProfileText) {
    start_services();
    EXPECT_EQ(read_text(save_file()), NEW_PROFILE);
}

// The file is written before the services start, so the start itself loads it and save() then
// writes from the loaded members. A real that came back as a whole number, or a moved key, would
// show as a differing byte.
TEST_F(SaveFileTest, LoadingAndSavingAgainKeepsTheFileByteForByte) {
    write_text(save_file(), NEW_PROFILE);
    G* g = start_services();
    ASSERT_TRUE(g->save());
    EXPECT_EQ(read_text(save_file()), NEW_PROFILE);
}

TEST_F(SaveFileTest, LoadCutsRealsTowardZeroKeepsMissingKeysAndDropsUnknownOnes) {
    G* g = start_services();
    // These differ from the defaults of 0, so a load that reset absent keys could be told from one
    // that leaves them alone.
    g->gold = 77;
    g->food = 5;
    write_text(save_file(), R"({"food":12.9,"player_rank":-3.7,"player_health":42.5,"extra":1})");
    ASSERT_TRUE(g->loadSaved());
    // Cutting toward zero and rounding down agree for 12.9 but not for -3.7, which gives -3 here
    // where rounding down would give -4.
    EXPECT_EQ(g->food, 12);
    EXPECT_EQ(g->player_rank, -3);
    EXPECT_DOUBLE_EQ(g->player_health, 42.5);
    EXPECT_EQ(g->gold, 77);  // not in the file: the value in memory stays

    // save() writes from the members and not from the text last loaded. The four keys in that text
    // therefore grow back to the 35 of NEW_PROFILE, and "extra" has no member to come from.
    ASSERT_TRUE(g->save());
    nlohmann::json saved = read_save();
    EXPECT_FALSE(saved.contains("extra"));
    EXPECT_EQ(saved.size(), 35u);
    EXPECT_EQ(saved["gold"], 77);
    EXPECT_TRUE(saved["gold"].is_number_integer());
}

// A bad value costs only its own key, and the load still counts as a success. The rank and the
// streak are valid JSON numbers, but 1e30 and -1e12 lie far outside an int, whose limit is about
// 2.1e9, so they are refused rather than cut to fit.
TEST_F(SaveFileTest, ValuesOfTheWrongKindKeepTheMembersAndTheRestLoads) {
    G* g = start_services();
    write_text(save_file(), R"({"gold":"lots","player_health":"full","gore":1,"player_hat":7,)"
                            R"("unlocked_levels":"awol","player_rank":1e30,"streak_taoIbon":-1e12,)"
                            R"("ally_number":null,"food":9})");
    console.clear();
    ASSERT_TRUE(g->loadSaved());
    EXPECT_EQ(g->gold, 0);
    EXPECT_DOUBLE_EQ(g->player_health, 100.0);
    EXPECT_TRUE(g->gore);
    EXPECT_EQ(g->player_hat, "buri");
    EXPECT_EQ(g->unlocked_levels, engine::Array{"training"});
    EXPECT_EQ(g->player_rank, 14);
    EXPECT_EQ(g->streak_taoIbon, 0);
    EXPECT_EQ(g->ally_number, 1);
    EXPECT_EQ(g->food, 9);
    EXPECT_TRUE(console.has("Ignored \"gold\" in save file: wrong kind of value."));
    EXPECT_TRUE(console.has("Ignored \"player_rank\" in save file: wrong kind of value."));
    EXPECT_TRUE(console.has("Save loaded successfully!"));
}

// A list of the right kind is filtered entry by entry, unlike a value of the wrong kind, which
// leaves the whole member alone. Of the six entries 3, null and true are no texts and "../secret"
// is no level key, so four are skipped and the other two keep their order.
TEST_F(SaveFileTest, LevelListKeepsOnlyTextsThatCanNameALevel) {
    G* g = start_services();
    write_text(save_file(), R"({"unlocked_levels":["training",3,null,"../secret","awol",true]})");
    console.clear();
    ASSERT_TRUE(g->loadSaved());
    EXPECT_EQ(g->unlocked_levels, (engine::Array{"training", "awol"}));
    EXPECT_TRUE(console.has("Skipped 4 entries of \"unlocked_levels\" in save file that are not level keys."));
}

// The value is pasted into the file as it stands, so it brings its own quotes and JSON escapes:
// "a\\b" in the file is read as a, one backslash, b.
struct HostileValue {
    const char* key;
    const char* value;  // JSON text
};

class HostileNameTest : public SaveFileTest, public ::testing::WithParamInterface<HostileValue> {};

TEST_P(HostileNameTest, ValueThatWouldLeaveTheResourceTreeIsIgnored) {
    G* g = start_services();
    // Reading the member by name lets one test body serve every key, and spares the table from
    // repeating the defaults.
    const engine::Variant before = g->get(GetParam().key);
    // For the hat the file becomes {"player_hat":"../../../etc/passwd","gold":3}. The gold is
    // there to show that the load goes on after the refusal.
    write_text(save_file(), std::string("{\"") + GetParam().key + "\":" + GetParam().value + ",\"gold\":3}");
    console.clear();
    ASSERT_TRUE(g->loadSaved());
    EXPECT_EQ(g->get(GetParam().key), before);
    EXPECT_EQ(g->gold, 3);
    EXPECT_TRUE(console.has(std::string("Ignored \"") + GetParam().key +
                            "\" in save file: not a plain resource name."));
}

// Each value breaks the plain-name rule in its own way: climbing out, a slash inside, a backslash,
// a line break, bare dots and a leading slash.
INSTANTIATE_TEST_SUITE_P(LookAndRank, HostileNameTest,
                         ::testing::Values(HostileValue{"player_hat", R"("../../../etc/passwd")"},
                                           HostileValue{"player_top", R"("sprites/secret")"},
                                           HostileValue{"player_head", R"("a\\b")"},
                                           HostileValue{"player_foot", R"("none\n")"},
                                           HostileValue{"player_rank_bg", R"("..")"},
                                           HostileValue{"ally_weapon", R"("/krag")"}));

// Only the start of the first console line is compared, because what follows "[json" is the JSON
// library's own wording.
struct BrokenFile {
    const char* name;
    const char* text;
    const char* line_start;
};

class BrokenFileTest : public SaveFileTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenFileTest, IsSetAsideAndLeavesTheProfileAsItWas) {
    G* g = start_services();
    // Set in memory only: the file written at the start holds 0, so 40 after the failed load means
    // that no member was touched.
    g->gold = 40;
    write_text(save_file(), GetParam().text);
    console.clear();
    EXPECT_FALSE(g->loadSaved());
    EXPECT_EQ(g->gold, 40);
    ASSERT_FALSE(console.lines().empty());
    // With a start position of 0, rfind can match only at the beginning of the line, so a result
    // of 0 means "starts with".
    EXPECT_EQ(console.lines().front().rfind(GetParam().line_start, 0), 0u) << console.lines().front();
    EXPECT_TRUE(console.has("The save file could not be read, so the profile in play is saved anew. "
                            "The old file is kept as " + dir + "/variable.save.bad."));
    // loadSaved() moves the broken file away but writes no replacement, so at this point there is
    // no save at all until the next save().
    EXPECT_FALSE(g->has_save_file());
    EXPECT_EQ(read_text(dir + "/variable.save.bad"), GetParam().text);
}

// A profile is at most two levels deep, the object and its level list, so [["training"]] inside
// the object is one too many. The unclosed row of brackets must give the depth message and not a
// parser error, which means depth is judged before the missing end is noticed. 1e400 is
// well-formed but overflows a double. The names become part of the test names, so they must be
// unique and hold letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenFileTest,
    ::testing::Values(BrokenFile{"Truncated", R"({"gold":12,"player_na)", "Failed to parse save JSON: [json"},
                      BrokenFile{"Empty", "", "Failed to parse save JSON: [json"},
                      BrokenFile{"NumberTooLarge", R"({"gold":1e400})", "Failed to parse save JSON: [json"},
                      BrokenFile{"TopLevelArray", R"([1,2])", "Failed to parse save JSON: the top level"},
                      BrokenFile{"TopLevelText", R"("profile")", "Failed to parse save JSON: the top level"},
                      BrokenFile{"NestedDeeperThanAProfile", R"({"gold":1,"unlocked_levels":[["training"]]})",
                                 "Failed to parse save JSON: nested deeper than a profile"},
                      BrokenFile{"NestedDeepAndUnclosed", "{\"gold\":[[[[[[[[[[[[[[[[[[[[[[[[",
                                 "Failed to parse save JSON: nested deeper than a profile"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file larger than any profile could be is broken without being read whole: megabytes of
// brackets once took gigabytes of memory to refuse.
TEST_F(SaveFileTest, AFileLargerThanAnyProfileIsBroken) {
    G* g = start_services();
    g->gold = 40;
    // One byte over the limit is the smallest size that is refused. As brackets, the same text
    // would also fail on depth, so the message about bytes below proves that the size is checked
    // first.
    const std::string huge(G::MAX_SAVE_BYTES + 1, '[');
    write_text(save_file(), huge);
    console.clear();
    EXPECT_FALSE(g->loadSaved());
    EXPECT_EQ(g->gold, 40);
    ASSERT_FALSE(console.lines().empty());
    EXPECT_EQ(console.lines().front(), "Failed to parse save JSON: the file holds " + std::to_string(huge.size()) +
                                           " bytes, more than any profile (" + std::to_string(G::MAX_SAVE_BYTES) +
                                           ")");
    EXPECT_FALSE(g->has_save_file());
    EXPECT_EQ(read_text(dir + "/variable.save.bad"), huge);
}

// A save cut short by a crash leaves its temporary file; the next start removes those (and only
// those) with one line.
TEST_F(SaveFileTest, TheNextStartRemovesTheTemporaryFilesOfAnInterruptedSave) {
    // A leftover is recognised by "variable.save.tmp-" and six more characters, the form mkstemp
    // gives. "short" has five and "Ab3xYz.old" ten, so both stay, as do names with another
    // beginning.
    const std::vector<std::string> stale = {"variable.save.tmp-Ab3xYz", "variable.save.tmp-000000"};
    const std::vector<std::string> kept = {"variable.save.tmp-short", "variable.save.tmp-Ab3xYz.old",
                                           "other.save.tmp-Ab3xYz", "variable.save.bad", "notes.txt"};
    for (const std::string& name : stale) write_text(dir + "/" + name, "{\"gold\":");
    for (const std::string& name : kept) write_text(dir + "/" + name, "mine");
    // The name has the right form, but it belongs to a directory, and only files are removed.
    std::filesystem::create_directory(dir + "/variable.save.tmp-Dir123");
    start_services();
    for (const std::string& name : stale) EXPECT_FALSE(std::filesystem::exists(dir + "/" + name)) << name;
    for (const std::string& name : kept) EXPECT_EQ(read_text(dir + "/" + name), "mine") << name;
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/variable.save.tmp-Dir123"));
    // Two files are removed with one line between them, so the count is taken over lines and not
    // over files.
    EXPECT_EQ(std::count_if(console.lines().begin(), console.lines().end(),
                            [](const std::string& l) { return l.find("temporary") != std::string::npos; }),
              1);
    EXPECT_TRUE(console.has("Removed 2 temporary files left by an interrupted save."));
}

// Whole numbers given to the profile's calls by name stay within an int: a bigger one is refused.
TEST_F(SaveFileTest, GoldAndFoodRefuseAmountsOutsideAnInt) {
    G* g = start_services();
    g->gold = 10;
    console.clear();
    // 1e10 would fit 64 bits but not an int, and -1e19 does not even fit 64 bits. Both calls
    // return nil, change nothing and print one line each.
    EXPECT_TRUE(g->call("change_gold", 1e10, "+").is_nil());
    EXPECT_TRUE(g->call("change_food", -1e19, "+").is_nil());
    EXPECT_EQ(g->gold, 10);
    EXPECT_EQ(g->food, 0);
    EXPECT_EQ(console.lines().size(), 2u);
    // The amount itself is just within an int, but 10 + 2147483647 is not. The total stops at
    // INT_MAX instead of wrapping to a negative number.
    g->call("change_gold", 2147483647.0, "+");
    EXPECT_EQ(g->gold, INT_MAX);
}

// Each start with a broken file keeps it under a name of its own, starts a new profile and says
// so once, on the console and in a toast over the first scene.
TEST_F(SaveFileTest, EveryBrokenFileIsKeptAndTheResetIsToldOnce) {
    const char* const broken[] = {"{\"gold\":", "[1, 2", "\"profile\""};
    // The three starts share one user directory, so each finds the files kept by the ones before
    // it and has to take the next name: no number, then .1, then .2.
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        write_text(save_file(), broken[start]);
        engine::SceneTree game;  // a new start of the game: services, then the first scene
        G* g = dynamic_cast<G*>(engine::ClassDB::create("script/g"));
        g->set_name("g");
        // The profile loads when it enters the tree, so the console is cleared after the node is
        // made and before it is added.
        console.clear();
        game.get_root()->add_child(g);
        auto* scene = new engine::Node2D();
        game.get_root()->add_child(scene);
        game.set_current_scene(scene);
        game.step(FRAME);

        const std::string kept = bad_save_name(start);
        const std::string told = "The save file could not be read, so the profile was reset. The old file is kept as ";
        // The first line is the parse failure, so the notice is the second; at() throws if there
        // is none.
        EXPECT_EQ(console.lines().at(1), told + dir + "/" + kept + ".");
        EXPECT_TRUE(console.has("New save created."));
        std::vector<std::string> toasts;
        for (engine::Node* child : game.get_root()->get_children())
            if (child->is_class("ui/message"))
                toasts.push_back(child->get_node("text")->get("text").to_string());
        // The toast names only the file, while the console line gives the full path.
        EXPECT_EQ(toasts, std::vector<std::string>{told + kept + "."});
        EXPECT_EQ(read_text(save_file()), NEW_PROFILE);
        // After the third start all three files must still hold their own text, so no later one
        // replaced an earlier one.
        for (int before = 0; before <= start; ++before)
            EXPECT_EQ(read_text(dir + "/" + bad_save_name(before)), broken[before]);
    }
}

TEST_F(SaveFileTest, ABrokenFileThatCannotBeSetAsideIsNeverWrittenOver) {
    const std::string broken = R"({"gold":12,"unlocked_levels":["training","awol")";
    write_text(save_file(), broken);
    // The names are taken before the start, so the very first attempt to set the file aside fails.
    take_every_bad_save_name();
    G* g = start_services();
    EXPECT_EQ(read_text(save_file()), broken);  // no new profile over it either

    console.clear();
    // This changes the profile in memory only. Writing it out would destroy the sole copy of the
    // unreadable file, so save() must refuse.
    g->unlock_level("rails");
    EXPECT_FALSE(g->save());
    EXPECT_TRUE(console.has("The profile was not saved: the save file that could not be read is kept as it is."));
    EXPECT_EQ(read_text(save_file()), broken);

    // Every other name is still taken, so the save has to try them in turn until it reaches this
    // one.
    const std::string room = dir + "/" + bad_save_name(7);
    std::filesystem::remove_all(room);  // room again: the next save keeps the file first
    ASSERT_TRUE(g->save());
    EXPECT_EQ(read_text(room), broken);
    // "awol" stood only in the broken file. The list is the default one plus the level unlocked in
    // play, so nothing was salvaged from the broken text.
    EXPECT_EQ(read_save()["unlocked_levels"], nlohmann::json({"training", "rails"}));
}

TEST_F(SaveFileTest, FirstStartThatCannotWriteDoesNotClaimANewSave) {
    write_text(dir + "/plain_file", "x");
    // No directory can be made beneath a plain file, whatever rights the user has. `dir` itself is
    // unchanged, so TearDown still removes the right folder.
    engine::app_options().user_dir = dir + "/plain_file/profile";
    start_services();
    EXPECT_FALSE(console.has("New save created."));
    EXPECT_TRUE(console.has("No save file found, using defaults."));
}

TEST_F(SaveFileTest, MissingFileIsReported) {
    G* g = start_services();
    // The start has just written a save, so it must go before the load can find nothing.
    std::filesystem::remove(save_file());
    console.clear();
    EXPECT_FALSE(g->loadSaved());
    EXPECT_EQ(console.lines(), std::vector<std::string>{"No save file found, using defaults."});
}

// Ways the directory can refuse the write; the old file, if any, must stay whole.
enum class Block { READ_ONLY_DIR, DIR_IS_A_FILE, SAVE_IS_A_DIR };

class FailedWriteTest : public SaveFileTest, public ::testing::WithParamInterface<Block> {};

TEST_P(FailedWriteTest, SaveReturnsFalseWithOneLine) {
    G* g = start_services();
    switch (GetParam()) {
    case Block::READ_ONLY_DIR:
        // Without write permission on the directory no new file can be made in it. TearDown gives
        // the owner's rights back before it deletes the folder.
        chmod(dir.c_str(), 0555);
        // A user such as root is not held back by the mode bits, and the save would succeed, so
        // the case is skipped for them.
        if (access(dir.c_str(), W_OK) == 0)
            GTEST_SKIP() << "this user writes into read-only directories";
        break;
    case Block::DIR_IS_A_FILE:
        write_text(dir + "/plain_file", "x");
        engine::app_options().user_dir = dir + "/plain_file/profile";
        break;
    case Block::SAVE_IS_A_DIR:
        // A file cannot take the place of a directory, so this write fails at the save's own name
        // although the folder around it is writable.
        std::filesystem::remove(save_file());
        std::filesystem::create_directory(save_file());
        break;
    }
    // Taken after the block is in place; only the read-only case still has its old save under this
    // name to compare.
    const std::string before = read_text(save_file());
    g->gold = 999;
    console.clear();
    EXPECT_FALSE(g->save());
    EXPECT_EQ(console.lines().size(), 1u);
    if (GetParam() == Block::READ_ONLY_DIR) {
        EXPECT_EQ(read_text(save_file()), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, FailedWriteTest,
                         ::testing::Values(Block::READ_ONLY_DIR, Block::DIR_IS_A_FILE, Block::SAVE_IS_A_DIR));

}  // namespace
}  // namespace game::testing

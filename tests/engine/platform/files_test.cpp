/*
 * Runs the user file functions against a real directory under the system's temporary folder and
 * checks the results both through the same functions and through std::filesystem. The fixture only
 * names the user directory in the process-wide app options, so the first successful write has to
 * create it. Failures are judged by the returned value and by the number of console lines. For
 * that reason a console::Capture is created after the preparing writes, just before the calls
 * whose output counts.
 */
#include "engine/platform/files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/core/console.h"
#include "engine/core/app_options.h"
#include "engine/platform/user_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh user data directory that does not exist yet.
class UserFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side apart. Tests within one process
        // share this path, so the remove_all below is what gives each a clean start, even after a
        // run that never reached TearDown.
        root = fs::temp_directory_path() / ("user_files_" + std::to_string(::getpid()));
        fs::remove_all(root);
        // The user directory sits one level below root, so a test can place a file outside it that
        // TearDown still deletes.
        dir = root / "data";
        app_options().user_dir = dir.string();
    }
    void TearDown() override {
        fs::remove_all(root);
        app_options().user_dir.clear();
    }
    fs::path root, dir;
};

TEST_F(UserFiles, WriteCreatesTheDirectoryAndReadsBackWhole) {
    // The length is passed explicitly because a plain C string would end at the embedded zero
    // byte: 11 characters of JSON, 1 zero byte and 4 of "tail" make 16.
    std::string data("{\"gold\":12}\0tail", 16);
    ASSERT_TRUE(files::write_file_atomic("variable.save", data));
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(files::read_file("variable.save"), data);
    EXPECT_TRUE(files::exists("variable.save"));
    EXPECT_EQ(files::size("variable.save"), 16);
    EXPECT_LE(std::abs(files::modified_time("variable.save") - int64_t(std::time(nullptr))), 5);

    // The second text is shorter than the first, so bytes left over from the old content would
    // show in the comparison.
    ASSERT_TRUE(files::write_file_atomic("variable.save", "short"));
    EXPECT_EQ(files::read_file("variable.save"), "short");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "no temporary file is left beside the save";
}

TEST_F(UserFiles, MissingFilesReadAsAbsentWithoutConsoleLines) {
    console::Capture capture;
    EXPECT_EQ(files::read_file("variable.save"), std::nullopt);
    EXPECT_FALSE(files::exists("variable.save"));
    // Absence is -1 rather than 0, which keeps a missing file distinct from an empty one.
    EXPECT_EQ(files::size("variable.save"), -1);
    EXPECT_EQ(files::modified_time("variable.save"), -1);
    // remove returns an errno value, with 0 for success. A missing file counts as an ordinary
    // answer here and prints nothing.
    EXPECT_EQ(files::remove("variable.save"), ENOENT);
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(UserFiles, RemoveAndRenameWorkInsideTheDirectory) {
    ASSERT_TRUE(files::write_file_atomic("a.json", "A"));
    ASSERT_TRUE(files::write_file_atomic("b.json", "B"));
    // The target exists already, so this also checks that rename replaces it: b.json reads "A"
    // afterwards.
    EXPECT_TRUE(files::rename("a.json", "b.json"));
    EXPECT_EQ(files::read_file("b.json"), "A");
    EXPECT_FALSE(files::exists("a.json"));
    EXPECT_EQ(files::remove("b.json"), 0);
    EXPECT_FALSE(files::exists("b.json"));

    console::Capture capture;
    // a.json was moved away above, so the source is missing. Unlike remove, rename reports that on
    // the console.
    EXPECT_FALSE(files::rename("a.json", "c.json"));
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(UserFiles, MovingToAFreeNameNeverReplacesWhatIsThere) {
    fs::create_directories(dir / "save.bad.2");  // anything in the way is passed over
    // Each file's content is the name it should end up with, so the loop further down can tell
    // that no later move overwrote an earlier file.
    for (const char* want : {"save.bad", "save.bad.1", "save.bad.3"}) {
        ASSERT_TRUE(files::write_file_atomic("save", want));
        EXPECT_EQ(files::move_to_free_name("save", "save.bad"), want);
        EXPECT_FALSE(files::exists("save"));
    }
    for (const char* kept : {"save.bad", "save.bad.1", "save.bad.3"}) EXPECT_EQ(files::read_file(kept), kept);

    // Numbers 4 to FREE_NAME_TRIES - 1 are filled here. With the bare name, 1 and 3 from the moves
    // and the folder at 2, no candidate is left.
    for (int i = 4; i < files::FREE_NAME_TRIES; ++i)
        std::ofstream(dir / ("save.bad." + std::to_string(i))) << i;
    ASSERT_TRUE(files::write_file_atomic("save", "last"));
    console::Capture capture;
    EXPECT_EQ(files::move_to_free_name("save", "save.bad"), "");
    EXPECT_EQ(files::read_file("save"), "last");  // with no free name it stays where it is
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(UserFiles, FailedWriteLeavesNoTemporaryFileAndPrintsALine) {
    fs::create_directories(dir / "variable.save");  // a folder in the way: the rename must fail
    // A file inside keeps the folder from being empty and later proves that the failed write left
    // its content alone.
    std::ofstream(dir / "variable.save" / "keep") << "kept";
    console::Capture capture;
    EXPECT_FALSE(files::write_file_atomic("variable.save", "new"));
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(fs::exists(dir / "variable.save" / "keep"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    EXPECT_EQ(files::read_file("variable.save"), std::nullopt) << "a folder reads as no file";
    EXPECT_EQ(files::size("variable.save"), -1);
}

TEST_F(UserFiles, NamesThatLeaveTheDirectoryAreRefusedWithALine) {
    fs::create_directories(root);
    std::ofstream(root / "outside.txt") << "secret";
    // From the user directory, "../outside.txt" and "data/../../outside.txt" both lead to the file
    // just made. "a/.." is refused although it would stay inside, so a ".." part is enough on its
    // own.
    const char* names[] = {"", "../outside.txt", "data/../../outside.txt", "a/..", "/etc/passwd",
                           "sub\\file", "bad\nname", "tab\tname"};
    for (const char* name : names) {
        console::Capture capture;
        EXPECT_FALSE(files::is_safe_name(name)) << name;
        EXPECT_EQ(files::read_file(name), std::nullopt) << name;
        EXPECT_FALSE(files::write_file_atomic(name, "x")) << name;
        EXPECT_EQ(files::remove(name), EINVAL) << name;
        EXPECT_EQ(capture.lines().size(), 3u) << name;
        for (const std::string& line : capture.lines())
            EXPECT_EQ(line.find('\n'), std::string::npos) << "control characters never reach the console";
    }
    EXPECT_TRUE(fs::exists(root / "outside.txt"));
    // Two dots matter only as a whole path part: "run..1.json" and "..hidden" merely contain them,
    // and a single "." part is accepted.
    const char* fine[] = {"variable.save", "replays/run..1.json", "./x", "..hidden"};
    for (const char* name : fine)
        EXPECT_TRUE(files::is_safe_name(name)) << name;
}

TEST_F(UserFiles, SubfolderIsCreatedOnWrite) {
    // Both the user directory and "replays" are missing at this point, so the write has to create
    // two levels.
    ASSERT_TRUE(files::write_file_atomic("replays/run1.json", "[]"));
    EXPECT_EQ(files::read_file("replays/run1.json"), "[]");
}

}  // namespace
}  // namespace engine

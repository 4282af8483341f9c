// Start-up of the executables: which scene a name on the command line opens.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/game_start.h"
#include "engine/core/console.h"
#include "engine/scene/resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives each test its own resource folder of empty JSON files, so the scenes found do not depend
// on the game's real ones.
class FindSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "insurrecto-scenes-XXXXXX").string();
        // mkdtemp overwrites the X's in `pattern` and returns a pointer into it; the assignment
        // copies the text before `pattern` goes out of scope.
        dir = mkdtemp(pattern.data());
        // Two scenes end in "camp", which makes that short name ambiguous, and two files lie at
        // the root, outside the scene folders.
        for (const char* name : {"project", "input_map", "scenes/camp", "tests/camp", "scenes/training_ground"}) {
            fs::create_directories(fs::path(dir) / fs::path(name).parent_path());
            std::ofstream(fs::path(dir) / (std::string(name) + ".json")) << "{}";
        }
        resources::set_root(dir);
    }
    void TearDown() override {
        // The root is global, so it goes back before the folder it points to is deleted.
        resources::set_root(INSURRECTO_RES_DIR);
        fs::remove_all(dir);
    }
    std::string dir;
};

TEST_F(FindSceneTest, ANameOrItsLastPartOpensOneSceneElseTheLineSaysWhich) {
    struct Case {
        const char* asked;
        const char* found;
        std::string line;  // the one console line when nothing is found
    };
    // "project" exists as a file but still counts as no scene. The misspelt name lists its nearest
    // match, one letter away, first.
    const Case cases[] = {
        {"scenes/camp", "scenes/camp", ""},
        {"training_ground", "scenes/training_ground", ""},
        {"camp", "", "ERROR: \"camp\" is more than one scene: scenes/camp, tests/camp"},
        {"traning_ground", "", "ERROR: no scene \"traning_ground\" under " + dir +
                                   "; the closest: scenes/training_ground, scenes/camp, tests/camp"},
        {"project", "", "ERROR: no scene \"project\" under " + dir +
                            "; the closest: scenes/camp, tests/camp, scenes/training_ground"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        console::Capture capture;
        EXPECT_EQ(find_scene(c.asked), c.found);
        EXPECT_EQ(capture.lines(), c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
    }
}

}  // namespace
}  // namespace engine

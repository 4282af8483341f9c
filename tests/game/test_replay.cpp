// Determinism: the training ground played twice from the same run script (tests/runs) and seed
// ends every frame in the same state (positions, turns and speeds of everything in the tree).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/rng.h"
#include "engine/scene/node2d.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_tree.h"
#include "tools/scene_run/scene_runner.h"

namespace game::testing {
namespace {

using engine::Vector2;
namespace runs = engine::runs;

constexpr int FRAMES = 900;  // 15 s of play, as the script says

/// FNV-1a over the text of each value, so a digest reads the same in every run of the process.
class Digest {
public:
    void add(const std::string& text) {
        for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    }
    void add(double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g;", v);
        add(std::string(text));
    }
    void add(Vector2 v) {
        add(v.x);
        add(v.y);
    }
    uint64_t value() const { return hash; }

private:
    uint64_t hash = 1469598103934665603ull;
};

void add_state(const engine::Node* node, Digest& d) {
    d.add(node->get_name() + ":" + node->get_class() + ";");
    if (auto* n2 = dynamic_cast<const engine::Node2D*>(node)) {
        d.add(n2->get_global_position());
        d.add(n2->get_global_rotation());
    }
    for (const char* speed : {"velocity", "linear_velocity"})
        if (node->has_member(speed)) d.add(node->get(speed).as_vector2());
    for (const engine::Node* child : node->get_children()) add_state(child, d);
}

struct Playthrough {
    std::vector<uint64_t> digests;  // the state after each frame
    runs::RunResult result;
    std::string report;
};

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resources::set_root(INSURRECTO_RES_DIR);
        std::string fault;
        auto loaded = runs::load_run_script(std::string(INSURRECTO_TESTS_DIR) + "/runs/walk_jump_shoot.json", fault);
        ASSERT_TRUE(loaded) << fault;
        script = *loaded;
    }

    /// Plays the script from a fresh start (as a new run of the game would), a digest a frame.
    static Playthrough play(const runs::RunScript& script) {
        Playthrough run;
        std::ostringstream report;
        runs::RunSettings quiet;
        quiet.echo = false;
        run.result = runs::run_script(script, quiet, report, [&](engine::SceneTree& tree, int64_t) {
            Digest d;
            add_state(tree.get_root(), d);
            d.add(engine::rng().randf());  // the draws made so far show in the next one
            run.digests.push_back(d.value());
        });
        run.report = report.str();
        return run;
    }

    runs::RunScript script;
};

int first_difference(const Playthrough& a, const Playthrough& b) {
    for (size_t i = 0; i < a.digests.size() && i < b.digests.size(); ++i)
        if (a.digests[i] != b.digests[i]) return int(i);
    return a.digests.size() == b.digests.size() ? -1 : int(std::min(a.digests.size(), b.digests.size()));
}

TEST_F(ReplayTest, SameScriptAndSeedGiveTheSameStateEveryFrame) {
    const Playthrough first = play(script);
    const Playthrough second = play(script);
    ASSERT_EQ(first.digests.size(), size_t(FRAMES));
    // the recording really plays: the script's own checks (ran right, jumped, fired) hold
    EXPECT_EQ(first.result.failed, 0) << first.report;
    EXPECT_EQ(first_difference(first, second), -1) << "the runs part at this frame";

    // and the digest sees it: one press less parts the runs from that frame on
    runs::RunScript changed = script;
    std::erase_if(changed.steps, [](const runs::Step& s) { return s.frame == 90 || s.frame == 92; });  // no first jump
    const Playthrough other = play(changed);
    EXPECT_EQ(first_difference(first, other), 90);
}

}  // namespace
}  // namespace game::testing

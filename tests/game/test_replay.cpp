// Determinism: the training ground played twice from the same recorded input and seed ends every
// frame in the same state (positions, turns and speeds of everything in the tree).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/core/app_options.h"
#include "engine/core/console.h"
#include "engine/core/message_queue.h"
#include "engine/core/rng.h"
#include "engine/input/input.h"
#include "engine/render/viewport.h"
#include "engine/scene/node2d.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_tree.h"
#include "tests/harness/test_tree.h"

namespace game::testing {
namespace {

using engine::Vector2;

constexpr double FRAME = 1.0 / 60.0;  // s
constexpr int FRAMES = 900;            // 15 s of play
constexpr uint64_t SEED = 4242;

/// One recorded input: an action pressed or let go, or (no action) the pointer moved to `at`.
struct Recorded {
    int frame;
    const char* action;
    bool pressed;
    Vector2 at;
};

// Runs right, jumps, turns, crouches, walks, aims and fires a burst, then jumps up the slope.
const std::vector<Recorded> WALK_JUMP_SHOOT = {
    {30, "action_right", true, {}},   {90, "action_up", true, {}},     {92, "action_up", false, {}},
    {150, "action_right", false, {}}, {160, "action_left", true, {}},  {200, "action_up", true, {}},
    {203, "action_up", false, {}},    {260, "action_left", false, {}}, {270, "action_down", true, {}},
    {272, "action_down", false, {}},  {330, "action_down", true, {}},  {332, "action_down", false, {}},
    {340, "action_alt", true, {}},    {341, "action_alt", false, {}},  {345, "action_right", true, {}},
    {420, "action_right", false, {}}, {430, nullptr, false, {1100, 300}}, {432, "mouse_right", true, {}},
    {440, "mouse_left", true, {}},    {444, "mouse_left", false, {}},  {460, "mouse_left", true, {}},
    {461, "mouse_left", false, {}},   {470, nullptr, false, {1000, 200}}, {480, "mouse_left", true, {}},
    {490, "mouse_left", false, {}},   {500, "mouse_right", false, {}}, {510, "action_alt", true, {}},
    {511, "action_alt", false, {}},   {520, "action_right", true, {}}, {600, "action_up", true, {}},
    {604, "action_up", false, {}},    {700, "action_up", true, {}},    {703, "action_up", false, {}},
    {820, "action_right", false, {}},
};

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
    Vector2 player_start, player_end;
    double player_highest = 0;      // the least y the player reached
    size_t shots = 0;
};

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "insurrecto-replay-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        engine::app_options() = engine::AppOptions{};
        engine::app_options().user_dir = dir;
        engine::app_options().headless = true;
        engine::resources::set_root(INSURRECTO_RES_DIR);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        engine::app_options() = engine::AppOptions{};
    }

    /// Plays the training ground from a fresh start (as a new run of the game would) with `input`.
    Playthrough play(const std::vector<Recorded>& input) {
        std::filesystem::remove_all(dir);  // the same empty profile each time
        engine::console::Capture quiet;
        engine::Input::get().reset();
        engine::MessageQueue::get().clear();
        engine::Viewport::get().reset();
        engine::rng().seed(SEED);
        Playthrough run;
        {
            engine::SceneTree tree;
            engine::AudioServer audio(tree, true);
            EXPECT_TRUE(tree.load_project(engine::resources::path_of("project", ".json")));
            engine::Node* scene = engine::instantiate_scene("scenes/training_ground");
            EXPECT_NE(scene, nullptr);
            if (!scene) return run;
            tree.get_root()->add_child(scene);
            tree.set_current_scene(scene);
            auto* player = scene->get_node_as<engine::Node2D>("player");
            EXPECT_NE(player, nullptr);
            if (!player) return run;
            engine::Handle<engine::Node2D> watched(player);
            engine::testing::SignalRecorder shots(player, "player_usedWeapon");
            run.player_start = player->get_global_position();
            run.player_highest = run.player_start.y;
            size_t next = 0;
            for (int frame = 0; frame < FRAMES; ++frame) {
                for (; next < input.size() && input[next].frame == frame; ++next) push(input[next]);
                tree.step(FRAME);
                Digest d;
                add_state(tree.get_root(), d);
                d.add(engine::rng().randf());  // the draws made so far show in the next one
                run.digests.push_back(d.value());
                if (engine::Node2D* p = watched.get())
                    run.player_highest = std::min(run.player_highest, p->get_global_position().y);
            }
            if (engine::Node2D* p = watched.get()) run.player_end = p->get_global_position();
            run.shots = shots.count();
        }
        engine::MessageQueue::get().clear();
        engine::Input::get().reset();
        return run;
    }

    static void push(const Recorded& r) {
        if (r.action)
            engine::Input::get().push_event(std::make_shared<engine::InputEventAction>(r.action, r.pressed));
        else
            engine::Input::get().push_event(std::make_shared<engine::InputEventMouseMotion>(r.at, Vector2()));
    }

    std::string dir;
};

int first_difference(const Playthrough& a, const Playthrough& b) {
    for (size_t i = 0; i < a.digests.size() && i < b.digests.size(); ++i)
        if (a.digests[i] != b.digests[i]) return int(i);
    return a.digests.size() == b.digests.size() ? -1 : int(std::min(a.digests.size(), b.digests.size()));
}

TEST_F(ReplayTest, SameInputAndSeedGiveTheSameStateEveryFrame) {
    const Playthrough first = play(WALK_JUMP_SHOOT);
    const Playthrough second = play(WALK_JUMP_SHOOT);
    ASSERT_EQ(first.digests.size(), size_t(FRAMES));
    EXPECT_EQ(first_difference(first, second), -1) << "the runs part at this frame";
    // the recording really plays: the player went right, left the ground and fired
    EXPECT_GT(first.player_end.x - first.player_start.x, 200.0);
    EXPECT_LT(first.player_highest, first.player_start.y - 20.0);
    EXPECT_GT(first.shots, 0u);

    // and the digest sees it: one press less parts the runs from that frame on
    std::vector<Recorded> changed = WALK_JUMP_SHOOT;
    changed.erase(changed.begin() + 1, changed.begin() + 3);  // no first jump
    const Playthrough other = play(changed);
    EXPECT_EQ(first_difference(first, other), 90);
}

}  // namespace
}  // namespace game::testing

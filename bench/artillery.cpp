// The "artillery" workloads, real scenes run through the scene tree headless, one line each:
// - a barrage rains shells without pause over a field for a number of steps while a 10 x 10 grid
//   of armed cannon balls in the air is set off at one corner, so that blasts chain through the
//   grid and burst the shells falling through it: step times, peak live shells and blasts;
// - a 10 x 10 grid of powder barrels set off at one corner: step times until the last blast,
//   blasts, peak live blasts;
// - a row of dry grass lit at one end, burning down the row: steps until the last patch catches,
//   peak live fire patches.
// Each reports whether the tree comes back to the nodes it had before.
//   bench-artillery [steps = 600]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/core/app_options.h"
#include "engine/core/handle.h"
#include "engine/core/rng.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/static_body_2d.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_tree.h"
#include "game/elements/active_cannonBall.h"
#include "game/elements/barrage.h"
#include "game/elements/barrel_explosive.h"
#include "game/elements/burnable.h"

using namespace engine;

namespace {

constexpr double DT = 1.0 / 60.0;
constexpr int GRID = 10;
constexpr double GAP = 50.0;       // between balls: each blast reaches the next ones
constexpr int SET_OFF_STEP = 120;  // when the grid's corner ball goes off
constexpr int DRAIN_STEPS = 30 * 60;
constexpr int GRASS_STEPS = 120 * 60;  // the most a row of grass may take to burn down

double now_ms() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

size_t nodes_under(const Node* n) {
    size_t count = 1;
    for (const Node* child : n->get_children())
        count += nodes_under(child);
    return count;
}

size_t live(const Node* field, const std::string& scene) {
    size_t n = 0;
    for (const Node* child : field->get_children())
        n += child->get_scene_file_path() == scene;
    return n;
}

struct StepTimes {
    double mean = 0, p95 = 0, max = 0;
};

StepTimes summary(std::vector<double> times) {
    StepTimes st;
    if (times.empty())
        return st;
    for (double t : times)
        st.mean += t;
    st.mean /= double(times.size());
    std::sort(times.begin(), times.end());
    st.p95 = times[std::min(times.size() - 1, size_t(0.95 * double(times.size())))];
    st.max = times.back();
    return st;
}

/// Steps the tree until it holds `baseline` nodes again, at most DRAIN_STEPS; the steps it took.
int drain(SceneTree& tree, size_t baseline) {
    int drained = 0;
    while (drained < DRAIN_STEPS && nodes_under(tree.get_root()) != baseline) {
        tree.step(DT);
        ++drained;
    }
    return drained;
}

template <class T>
T* place(Node* field, const char* scene, Vector2 at) {
    auto* made = dynamic_cast<T*>(instantiate_scene(scene));
    if (made) {
        made->position = at;
        field->add_child(made);
    }
    return made;
}

/// A grid of powder barrels set off at one corner; whether the tree came back to its nodes.
bool barrel_grid(SceneTree& tree, Node* field) {
    const size_t baseline = nodes_under(tree.get_root());
    std::vector<Handle<game::ExplosiveBarrel>> grid;
    for (int i = 0; i < GRID * GRID; ++i)
        grid.emplace_back(place<game::ExplosiveBarrel>(field, "elements/barrel_explosive",
                                                    Vector2(-1000 + 2 * GAP * (i % GRID), -2 * GAP * (i / GRID))));
    tree.step(DT);
    grid.front()->explode();
    std::vector<double> times;
    size_t burst = 0, peak = 0;
    while (burst < size_t(GRID * GRID) && times.size() < size_t(DRAIN_STEPS)) {
        const double start = now_ms();
        tree.step(DT);
        times.push_back(now_ms() - start);
        const size_t now = live(field, "elements/effects_cannonExplosion");
        peak = std::max(peak, now);
        // A barrel hides as its blast goes up.
        burst = 0;
        for (const Handle<game::ExplosiveBarrel>& barrel : grid)
            burst += !barrel.get() || !barrel->get_node_as<CanvasItem>("sprite")->is_visible();
    }
    const int drained = drain(tree, baseline);
    const size_t end_nodes = nodes_under(tree.get_root());
    const StepTimes st = summary(times);
    std::printf("barrels grid=%dx%d steps_to_last_blast=%zu step_ms_mean=%.3f step_ms_p95=%.3f step_ms_max=%.3f "
                "peak_blasts=%zu nodes_baseline=%zu nodes_end=%zu drain_steps=%d\n",
                GRID, GRID, times.size(), st.mean, st.p95, st.max, peak, baseline, end_nodes, drained);
    return end_nodes == baseline;
}

/// A row of dry grass lit at one end; whether the tree came back to its nodes once it was put out.
bool grass_row(SceneTree& tree, Node* field) {
    constexpr int ROW = 20;
    constexpr double SPACING = 80.0;
    const size_t baseline = nodes_under(tree.get_root());
    std::vector<game::Burnable*> row;
    for (int i = 0; i < ROW; ++i)
        row.push_back(place<game::Burnable>(field, "elements/burnable", Vector2(-800 + SPACING * i, 0)));
    tree.step(DT);
    row.front()->burn();
    std::vector<double> times;
    size_t peak = 0;
    while (!row.back()->burning && times.size() < size_t(GRASS_STEPS)) {
        const double start = now_ms();
        tree.step(DT);
        times.push_back(now_ms() - start);
        peak = std::max(peak, tree.get_nodes_in_group("live_fire").size());
    }
    const bool all_caught = row.back()->burning;
    for (game::Burnable* zone : row)
        zone->queue_free();
    const int drained = drain(tree, baseline);
    const size_t end_nodes = nodes_under(tree.get_root());
    const StepTimes st = summary(times);
    std::printf("grass row=%d caught=%s steps_to_last_caught=%zu step_ms_mean=%.3f step_ms_p95=%.3f step_ms_max=%.3f "
                "peak_patches=%zu nodes_baseline=%zu nodes_end=%zu drain_steps=%d\n",
                ROW, all_caught ? "all" : "not all", times.size(), st.mean, st.p95, st.max, peak, baseline, end_nodes,
                drained);
    return all_caught && end_nodes == baseline;
}

}  // namespace

int main(int argc, char** argv) {
    const int steps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
    std::string user_dir = (std::filesystem::temp_directory_path() / "insurrecto-artillery-XXXXXX").string();
    app_options().user_dir = mkdtemp(user_dir.data());
    app_options().headless = true;
    // build/bench-artillery reads the game's res/ beside its build folder.
    resources::set_root((std::filesystem::read_symlink("/proc/self/exe").parent_path() / ".." / "res").string());
    rng().seed(1);

    auto tree = std::make_unique<SceneTree>();
    auto audio_server = std::make_unique<AudioServer>(*tree, true);
    if (!tree->load_project(resources::path_of("project", ".json"))) {
        std::fprintf(stderr, "artillery: the project's services do not start\n");
        return 1;
    }
    auto* field = new Node2D();
    tree->get_root()->add_child(field);
    tree->set_current_scene(field);
    auto* ground = new StaticBody2D();
    ground->add_to_group("terrain");
    ground->set_collision_mask(0);
    auto* floor = new CollisionShape2D();
    floor->size = Vector2(6000, 200);
    floor->position = Vector2(0, 100);
    ground->add_child(floor);
    field->add_child(ground);

    auto* barrage = dynamic_cast<game::Barrage*>(instantiate_scene("elements/barrage"));
    if (!barrage) {
        std::fprintf(stderr, "artillery: the barrage scene does not load\n");
        return 1;
    }
    barrage->position = Vector2(0, -900);
    barrage->rotation = PI / 2;  // raining down over x -1000 .. 1000
    barrage->get_node_as<CollisionShape2D>("col")->size = Vector2(40, 2000);
    barrage->quantity = 0;
    barrage->fire_delay = 0.0;
    field->add_child(barrage);
    tree->step(DT);
    const size_t baseline = nodes_under(tree->get_root());

    std::vector<game::ActiveCannonBall*> grid;
    for (int i = 0; i < GRID * GRID; ++i) {
        auto* ball = dynamic_cast<game::ActiveCannonBall*>(instantiate_scene("elements/active_cannonBall"));
        ball->position = Vector2(-GAP * GRID / 2 + GAP * (i % GRID), -100 - GAP * (i / GRID));
        ball->gravity_scale = 0.0;
        field->add_child(ball);
        grid.push_back(ball);
    }
    barrage->fire();

    std::vector<double> times;
    size_t peak_shells = 0, peak_blasts = 0;
    for (int s = 0; s < steps; ++s) {
        if (s == SET_OFF_STEP)
            grid.front()->explode();
        const double start = now_ms();
        tree->step(DT);
        times.push_back(now_ms() - start);
        peak_shells = std::max(peak_shells, live(field, "elements/artillery_shell"));
        peak_blasts = std::max(peak_blasts, live(field, "elements/effects_cannonExplosion"));
    }
    barrage->ceasefire();
    const int drained = drain(*tree, baseline);
    const size_t end_nodes = nodes_under(tree->get_root());
    const StepTimes st = summary(times);
    std::printf("artillery steps=%d step_ms_mean=%.3f step_ms_p95=%.3f step_ms_max=%.3f shells_fired=%d "
                "peak_shells=%zu peak_blasts=%zu nodes_baseline=%zu nodes_end=%zu drain_steps=%d\n",
                steps, st.mean, st.p95, st.max, barrage->fired, peak_shells, peak_blasts, baseline, end_nodes, drained);
    const bool barrels_back = barrel_grid(*tree, field);
    const bool grass_back = grass_row(*tree, field);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak_rss_mb=%.1f\n", double(usage.ru_maxrss) / 1024.0);
    audio_server.reset();
    tree.reset();
    std::error_code ec;
    std::filesystem::remove_all(app_options().user_dir, ec);
    return end_nodes == baseline && barrels_back && grass_back ? 0 : 1;
}

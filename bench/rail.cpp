// The "rail" workload: the train runs at 500 u/s over a row of rail-side chunks with the player on
// its deck; each chunk he reaches fills with 110 props and frees the one two places behind.
// Reports the step times, the worst step and the worst step in which a chunk was triggered.
//   bench-rail [chunks = 20] [spacing = 10000]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_game.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/static_body_2d.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/scene_tree.h"
#include "game/elements/train.h"
#include "game/elements/train_chunk.h"
#include "game/tests/triggers.h"

using namespace engine;

namespace {

constexpr double DT = 1.0 / 60.0;
constexpr int NODES_PER_CHUNK = 110;
constexpr int64_t PEOPLE_BODY_LAYER = 2048;

double now_ms() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

Dictionary row(const char* path, double weight, int64_t maximum) {
    Dictionary r;
    r["path"] = path;
    r["weight"] = weight;
    r["maximum"] = maximum;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const int chunks = argc > 1 ? std::max(3, std::atoi(argv[1])) : 20;
    const double spacing = argc > 2 ? std::max(100.0, std::atof(argv[2])) : 10000.0;
    bench::BenchGame game("rail");
    SceneTree* tree = game.tree.get();
    auto* land = new game::Triggers();  // counts the chunks triggered
    game.set_scene(land);

    // The test ground's props, with maxima that add up to the default table's 127.
    const Array table{row("tests/rail_rock", 3.0, 100), row("tests/rail_bush", 1.0, 27)};
    for (int id = 0; id < chunks; ++id) {
        auto* chunk = dynamic_cast<game::TrainChunk*>(instantiate_scene("elements/train_chunk"));
        chunk->id = id;
        chunk->position = Vector2(id * spacing, 0);
        chunk->nodes_per_chunk = NODES_PER_CHUNK;
        chunk->generated_nodes = table;
        land->add_child(chunk);
    }
    auto* train = dynamic_cast<game::Train*>(instantiate_scene("elements/train"));
    train->position = Vector2(-1000, 0);
    train->fuel = train->max_fuel;
    train->fuel_consumption = 0.0;  // the ride outlasts a boiler
    train->pre_run(game::Train::TOP_SPEED);
    land->add_child(train);
    // The player as the chunks see him: a body of his side, kept on the deck.
    auto* player = new StaticBody2D();
    player->set_name("player");
    player->add_to_group("player");
    player->set_collision_layer(PEOPLE_BODY_LAYER);
    player->set_collision_mask(0);
    auto* shape = new CollisionShape2D();
    shape->size = Vector2(20, 100);
    shape->position = Vector2(0, -50);
    player->add_child(shape);
    land->add_child(player);
    auto* hop = train->get_node_as<Node2D>("hop");

    const double end_x = (chunks - 1) * spacing + spacing / 2;
    std::vector<double> times;
    double worst_at_trigger = 0;
    size_t peak_props = 0;
    while (train->get_global_position().x < end_x) {
        player->set_global_position(hop->get_global_position());
        const int triggered = land->chunks_triggered;
        const double start = now_ms();
        tree->step(DT);
        const double took = now_ms() - start;
        times.push_back(took);
        if (land->chunks_triggered > triggered)
            worst_at_trigger = std::max(worst_at_trigger, took);
        peak_props = std::max(peak_props, tree->get_nodes_in_group("props").size());
    }

    double sum = 0;
    for (double t : times)
        sum += t;
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const double p95 = sorted[std::min(sorted.size() - 1, size_t(0.95 * double(sorted.size())))];
    const size_t worst_step = size_t(std::max_element(times.begin(), times.end()) - times.begin());
    std::printf("rail chunks=%d spacing=%.0f steps=%zu triggered=%d step_ms_mean=%.3f step_ms_p95=%.3f "
                "step_ms_worst=%.3f (step %zu) step_ms_worst_at_trigger=%.3f peak_props=%zu\n",
                chunks, spacing, times.size(), land->chunks_triggered, sum / double(times.size()), p95, sorted.back(),
                worst_step, worst_at_trigger, peak_props);
    return 0;
}

// The "skirmish" workload: two squads of N real dynamic soldiers (four riflemen in five, the
// fifth with a bolo) meet on open ground, each bound for an objective past the other, and fight
// until one side has fallen or the time is up: eyes, alerts, decisions, aiming, shots, bullets,
// hits and deaths, all run through the scene tree headless. Steps on which the soldiers look
// (every 40th) and aim (every 12th) are timed apart from the rest. The fingerprint of the
// outcome (who is left, where, with what health, and when the fight ended) is the same run to
// run for one seed.
//   bench-skirmish [N a side = 5] [seed = 1] [seconds = 90]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/core/app_options.h"
#include "engine/core/rng.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/static_body_2d.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_tree.h"
#include "game/elements/dynamic_soldier.h"
#include "game/script/units.h"

using namespace engine;

namespace {

constexpr double DT = 1.0 / 60.0;
constexpr double FRONT = 320;     // px from the middle to each squad's first man
constexpr double SPACING = 30;    // px between two men of a rank
constexpr int RANK = 10;          // men a rank; the next rank stands behind it
constexpr double OBJECTIVE = 2400;  // px from the middle, past the other squad
const char* const RIFLES[] = {"krag", "trapdoor", "enslaver", "levy"};
constexpr int VISION_PERIOD = game::DynamicSoldier::VISION_PERIOD;
constexpr int AIM_PERIOD = 12;

double now_ms() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void add_ground(Node* field) {
    auto* ground = new StaticBody2D();
    ground->set_collision_layer(1);
    ground->set_collision_mask(0);
    ground->add_to_group("terrain");
    auto* shape = new CollisionShape2D();
    shape->shape = "rectangle";
    shape->size = Vector2(12000, 400);
    shape->position = Vector2(0, 200);
    ground->add_child(shape);
    field->add_child(ground);
}

Node2D* add_marker(Node* field, double x) {
    auto* marker = new Node2D();
    marker->position = Vector2(x, 0);
    field->add_child(marker);
    return marker;
}

bool add_squad(Node* field, const std::string& team, int n, Node2D* objective) {
    const double side = team == "ally" ? -1.0 : 1.0;
    for (int i = 0; i < n; ++i) {
        auto* s = dynamic_cast<game::DynamicSoldier*>(instantiate_scene("elements/dynamic_soldier"));
        if (!s)
            return false;
        s->set_name(team + "_" + std::to_string(i));
        s->team = team;
        s->affiliation = team == "foe" ? "american" : "regular";
        s->primary_name = i % 5 == 4 ? "mBolo" : RIFLES[i % 4];
        s->spawn_facingRight = team == "ally";
        s->objective = objective;
        s->position = Vector2(side * (FRONT + (i % RANK) * SPACING + (i / RANK) * 7), 0);
        field->add_child(s);
    }
    return true;
}

struct Times {
    std::vector<double> all, vision, aim, other;
};

double mean(const std::vector<double>& v) {
    double sum = 0;
    for (double t : v)
        sum += t;
    return v.empty() ? 0.0 : sum / double(v.size());
}

double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// FNV-1a over who is left, where, with what health, and the step at which the fight ended.
uint64_t fingerprint(SceneTree& tree, long ended) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const std::string& text) {
        for (unsigned char c : text) {
            h ^= c;
            h *= 1099511628211ull;
        }
    };
    mix(std::to_string(ended));
    for (Node* node : tree.get_nodes_in_group("soldier")) {
        const auto* s = dynamic_cast<const game::DynamicSoldier*>(node);
        if (!s || !s->alive)
            continue;
        char line[160];
        std::snprintf(line, sizeof line, "%s %.0f %.0f;", s->get_name().c_str(), s->health, s->get_global_position().x);
        mix(line);
    }
    return h;
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int seed = argc > 2 ? std::atoi(argv[2]) : 1;
    const double seconds = argc > 3 ? std::max(1.0, std::atof(argv[3])) : 90.0;
    std::string user_dir = (std::filesystem::temp_directory_path() / "insurrecto-skirmish-XXXXXX").string();
    app_options().user_dir = mkdtemp(user_dir.data());
    struct RemovedAtTheEnd {  // the scratch profile goes however the run ends
        ~RemovedAtTheEnd() {
            std::error_code ec;
            std::filesystem::remove_all(app_options().user_dir, ec);
        }
    } scratch;
    app_options().headless = true;
    // build/bench-skirmish reads the game's res/ beside its build folder.
    resources::set_root((std::filesystem::read_symlink("/proc/self/exe").parent_path() / ".." / "res").string());

    auto tree = std::make_unique<SceneTree>();
    auto audio_server = std::make_unique<AudioServer>(*tree, true);
    if (!tree->load_project(resources::path_of("project", ".json"))) {
        std::fprintf(stderr, "skirmish: the project does not load\n");
        return 1;
    }
    rng().seed(uint64_t(seed));
    auto* field = new Node2D();
    field->set_name("skirmish");
    tree->get_root()->add_child(field);
    tree->set_current_scene(field);
    add_ground(field);
    Node2D* west = add_marker(field, -OBJECTIVE);
    Node2D* east = add_marker(field, OBJECTIVE);
    if (!add_squad(field, "ally", n, east) || !add_squad(field, "foe", n, west)) {
        std::fprintf(stderr, "skirmish: the soldier scene does not load\n");
        return 1;
    }

    game::Units* units = game::Units::of(tree->get_root());
    Times times;
    long ended = -1;
    const long steps = long(std::lround(seconds / DT));
    for (long s = 0; s < steps && ended < 0; ++s) {
        const double start = now_ms();
        tree->step(DT);
        const double took = now_ms() - start;
        const uint64_t frame = tree->get_physics_frame();
        times.all.push_back(took);
        (frame % VISION_PERIOD == 0 ? times.vision : frame % AIM_PERIOD == 0 ? times.aim : times.other).push_back(took);
        if (units->count_soldiers_by_team("ally") == 0 || units->count_soldiers_by_team("foe") == 0)
            ended = s + 1;
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("skirmish N=%d seed=%d steps=%zu step_ms_mean=%.3f step_ms_p99=%.3f step_ms_max=%.3f "
                "vision_ms_mean=%.3f aim_ms_mean=%.3f other_ms_mean=%.3f allies_left=%d foes_left=%d ended=%ld "
                "fingerprint=%016llx peak_rss_mb=%.1f\n",
                n, seed, times.all.size(), mean(times.all), percentile(times.all, 0.99),
                times.all.empty() ? 0.0 : *std::max_element(times.all.begin(), times.all.end()), mean(times.vision),
                mean(times.aim), mean(times.other), units->count_soldiers_by_team("ally"),
                units->count_soldiers_by_team("foe"), ended, static_cast<unsigned long long>(fingerprint(*tree, ended)),
                double(usage.ru_maxrss) / 1024.0);
    audio_server.reset();
    tree.reset();
    return 0;
}

// The "firefight" workload: N soldiers of two teams stand in ranks across a field and fire the
// game's own firearms at each other for a number of steps: real weapon scenes, bullets, smoke,
// cases, sounds and the noise of every shot, all run through the scene tree headless. The field
// has ground, as every level does: spent cases land on it, settle and sleep.
//   bench-firefight [N = 200] [steps = 600]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

#include "bench/bench_game.h"
#include "engine/core/class_db.h"
#include "engine/core/math.h"
#include "engine/core/rng.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/character_body_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/static_body_2d.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/scene_tree.h"
#include "game/script/firearm.h"
#include "game/script/g.h"
#include "game/script/teams.h"

using namespace engine;

namespace {

constexpr double DT = 1.0 / 60.0;
constexpr int WARMUP = 30;
constexpr int SEMI_PERIOD = 20;  // steps between presses of a semi-automatic trigger
constexpr double RANK_GAP = 800;  // between the front ranks: within earshot of the rifles
const char* const IDS[] = {"zz", "boxG", "revolver", "rollingBlock", "trapdoor",
                           "levy", "krag", "enslaver", "trenchie", "manna"};

long hits = 0;

// A soldier as a firearm sees it: a body of its team in group `soldier`, an endless inventory,
// a chest area that bullets strike, and ears for the other side's noise.
class Fighter : public CharacterBody2D {
    GCLASS(Fighter, CharacterBody2D)
public:
    std::string team;
    Dictionary inventory;
    long alerted = 0;
    void hit_body() { ++hits; }
    void beAlerted(const std::string&, const Variant&) { ++alerted; }
    static void bind(Binder<Fighter>& b) {
        BIND_SETTING(b, team, "");
        BIND_SETTING(b, inventory, Dictionary());
        BIND_METHOD(b, hit_body);
        BIND_METHOD(b, beAlerted, std::string(), Variant());
    }
};

CollisionShape2D* box(Vector2 size) {
    auto* shape = new CollisionShape2D();
    shape->size = size;
    return shape;
}

Fighter* make_fighter(int i) {
    const bool ally = i % 2 == 0;
    const int rank = i / 2;
    auto* f = new Fighter();
    f->team = ally ? "ally" : "foe";
    for (const char* kind : {"ammo_light", "ammo_heavy", "ammo_shell"})
        f->inventory.set(kind, 999999);
    f->add_to_group("soldier");
    f->add_to_group("main_body");
    f->position = Vector2((ally ? -1 : 1) * (RANK_GAP / 2 + (rank % 10) * 40), -double(rank / 10) * 70 - 30);
    f->set_collision_layer(game::teams::bit(ally ? game::teams::LAYER_ALLY_BODY : game::teams::LAYER_FOE_BODY));
    f->set_collision_mask(0);
    f->add_child(box({20, 60}));
    auto* chest = new Area2D();
    chest->set_collision_layer(game::teams::bit(ally ? game::teams::LAYER_ALLY_PARTS : game::teams::LAYER_FOE_PARTS));
    chest->set_collision_mask(0);
    chest->add_to_group("shootable");
    chest->add_to_group("part_body");
    chest->add_child(box({24, 50}));
    f->add_child(chest);
    auto* holder = new Node2D();
    holder->set_name("weapon_holder");
    holder->position = Vector2(0, -10);
    holder->rotation = ally ? 0.0 : PI;
    f->add_child(holder);
    return f;
}

// Terrain under the whole field, its top at y = 0 where the front rank stands.
StaticBody2D* make_ground() {
    auto* ground = new StaticBody2D();
    ground->set_name("ground");
    ground->position = Vector2(0, 20);
    ground->set_collision_layer(game::teams::bit(game::teams::LAYER_TERRAIN));
    ground->set_collision_mask(0);
    ground->add_child(box({10000, 40}));
    return ground;
}

double now_ms() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::max(2, std::atoi(argv[1])) : 200;
    const int steps = argc > 2 ? std::max(1, std::atoi(argv[2])) : 600;
    bench::BenchGame game("firefight");
    SceneTree* tree = game.tree.get();
    auto* field = new Node2D();
    game.set_scene(field);
    field->add_child(make_ground());

    std::vector<game::Firearm*> guns;
    for (int i = 0; i < n; ++i) {
        Fighter* f = make_fighter(i);
        field->add_child(f);
        auto* gun = dynamic_cast<game::Firearm*>(instantiate_scene(std::string("elements/weapon_") + IDS[(i / 2) % 10]));
        if (!gun) {
            std::fprintf(stderr, "firefight: weapon scene %s does not load\n", IDS[(i / 2) % 10]);
            return 1;
        }
        gun->input = true;
        f->get_node("weapon_holder")->add_child(gun);
        guns.push_back(gun);
    }

    std::vector<double> times;
    std::unordered_set<uint64_t> bullets_seen;
    int peak_smoke = 0;
    for (int s = -WARMUP; s < steps; ++s) {
        for (size_t i = 0; i < guns.size(); ++i)
            if (guns[i]->fire_mode == "auto" || (s + int(i)) % SEMI_PERIOD == 0)
                guns[i]->use();
        const double start = now_ms();
        tree->step(DT);
        if (s >= 0)
            times.push_back(now_ms() - start);
        for (Node* b : tree->get_nodes_in_group("bullet"))
            bullets_seen.insert(b->get_instance_id().value);
        peak_smoke = std::max(peak_smoke, int(tree->get_nodes_in_group("muzzle_smoke").size()));
        if (s == -1) {
            hits = 0;
            bullets_seen.clear();
        }
    }

    double sum = 0;
    for (double t : times)
        sum += t;
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const double p95 = sorted[std::min(sorted.size() - 1, size_t(0.95 * double(sorted.size())))];
    long alerted = 0;
    for (Node* f : tree->get_nodes_in_group("soldier"))
        alerted += static_cast<Fighter*>(f)->alerted;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("firefight N=%d steps=%d step_ms_mean=%.3f step_ms_p95=%.3f bullets_fired=%zu hits=%ld "
                "alerts=%ld peak_smoke=%d peak_rss_mb=%.1f\n",
                n, steps, sum / double(times.size()), p95, bullets_seen.size(), hits, alerted, peak_smoke,
                double(usage.ru_maxrss) / 1024.0);
    return 0;
}

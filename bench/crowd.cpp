// The "crowd" workload: N walkers on a long ground, each casting a sensor ray and firing
// bullets that are nodes made and freed, all run through the scene tree.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/physics/character_body_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/physics_server.h"
#include "engine/physics/static_body_2d.h"
#include "engine/scene/scene_tree.h"

using namespace engine;

namespace {

// Steps 0 to 119 warm up and steps 120 to 719 are measured; step 720 only begins, to close the
// last interval.
constexpr int WARMUP = 120, MEASURED = 600, END = WARMUP + MEASURED;
constexpr double DT = 1.0 / 60.0;
// At 60 steps a second a walker covers 120 / 60 = 2 units per step. A bullet that hits nothing
// makes 66 full steps of 30 and a 67th of 20 to reach 2000.
constexpr double WALK_SPEED = 120, GRAVITY = 980, SENSOR = 600, BULLET_STEP = 30, BULLET_RANGE = 2000;
constexpr int TURN_PERIOD = 180, FIRE_PERIOD = 30;
const Vector2 CHEST(0, -10);

// Sensor rays and bullets see the walkers where the last physics step left them, as an engine
// does that hands node moves to its physics server at the end of the step: this is what gives
// the reference counts exactly.
QueryFilter enemies(uint32_t mask) {
    QueryFilter f;
    f.mask = mask;
    f.at_last_step = true;
    return f;
}

double now_us() {
    using namespace std::chrono;
    return double(duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count()) / 1000.0;
}

// Shared by all the nodes below. The plain counters run from step 0; the base_ and final_ copies
// are taken as steps WARMUP and END open, so their difference covers just the measured steps. The
// t_ vectors hold microseconds and are indexed by step.
struct Stats {
    // Starts at -1 because Driver increments it before anything else reads it, making the first
    // step 0.
    int step = -1;  // the physics step running now
    long bullets = 0, ray_hits = 0, bullet_hits = 0, floor_steps = 0;
    long base_bullets = 0, base_ray = 0, base_bullet_hits = 0, base_floor = 0;
    long final_bullets = 0, final_ray = 0, final_bullet_hits = 0, final_floor = 0;
    std::vector<double> t_start, t_walkers, t_bullets, t_idle;
    // Filled only during measured steps, so index 0 belongs to step WARMUP, unlike the t_ vectors.
    std::vector<int> live;
    Node* bullets_node = nullptr;
    PhysicsWorld* world = nullptr;
};
Stats stats;

// A bullet has no collision body: each step it casts a ray over the stretch it is about to cover,
// so it can't jump over a walker 20 wide although it moves 30 at a time.
class Bullet : public Node {
    GCLASS(Bullet, Node)
public:
    Vector2 p;
    double dir = 1, traveled = 0;
    uint32_t mask = 0;
    void _physics_process(double) override {
        if (stats.step >= END) return;
        // Shortens the last move so that traveled ends exactly at BULLET_RANGE.
        const double d = std::min(BULLET_STEP, BULLET_RANGE - traveled);
        const Vector2 to = p + Vector2(d * dir, 0);
        if (stats.world->intersect_ray(p, to, enemies(mask))) {
            ++stats.bullet_hits;
            queue_free();
            return;
        }
        p = to;
        traveled += d;
        if (traveled >= BULLET_RANGE) queue_free();
    }
};

// Each step turns, senses, fires and then moves, so the ray and the bullet both start from where
// the walker stood before this step's move.
class Walker : public CharacterBody2D {
    GCLASS(Walker, CharacterBody2D)
public:
    int index = 0;
    double facing = 1;
    uint32_t enemy = 0;
    void _physics_process(double) override {
        const int s = stats.step;
        if (s >= END) return;  // the run ends at the start of this step
        // Adding index spreads the turns over the steps: walker 30 first turns at step 150. The s
        // > 0 test keeps walker 0 from turning at once. closed_form_x repeats this rule, so the
        // two must change together.
        if (s > 0 && (s + index) % TURN_PERIOD == 0) facing = -facing;
        const Vector2 c = position + CHEST;
        if (stats.world->intersect_ray(c, c + Vector2(SENSOR * facing, 0), enemies(enemy))) ++stats.ray_hits;
        // Also staggered by index. Any 600 steps in a row hold 20 shots per walker, so 1000
        // walkers should report 20000 bullets.
        if ((s + index) % FIRE_PERIOD == 0) {
            auto* b = new Bullet();
            b->p = c;
            b->dir = facing;
            b->mask = enemy;
            stats.bullets_node->add_child(b);
            ++stats.bullets;
        }
        velocity.x = WALK_SPEED * facing;
        velocity.y += GRAVITY * DT;
        move_and_slide();
        if (is_on_floor()) ++stats.floor_steps;
    }
};

// First in tree order: opens each step, samples the counters, and marks the idle frame.
class Driver : public Node {
    GCLASS(Driver, Node)
public:
    void _physics_process(double) override {
        // Walkers and bullets read this number later in the same step, so the driver has to stay
        // the first child of the root.
        ++stats.step;
        stats.t_start.push_back(now_us());
        // No walker or bullet has run yet in this step, so the counters hold exactly steps 0 to
        // 719 here, and steps 0 to 119 in the WARMUP case below.
        if (stats.step == END) {
            stats.final_bullets = stats.bullets;
            stats.final_ray = stats.ray_hits;
            stats.final_bullet_hits = stats.bullet_hits;
            stats.final_floor = stats.floor_steps;
        }
        if (stats.step == WARMUP) {
            stats.base_bullets = stats.bullets;
            stats.base_ray = stats.ray_hits;
            stats.base_bullet_hits = stats.bullet_hits;
            stats.base_floor = stats.floor_steps;
        }
        if (stats.step >= WARMUP && stats.step < END) stats.live.push_back(int(stats.bullets_node->get_child_count()));
    }
    void _process(double) override { stats.t_idle.push_back(now_us()); }
};

// Records the time at which the physics pass reaches its place in the tree. Set behind a group of
// nodes, it marks the end of that group's work.
class Marker : public Node {
    GCLASS(Marker, Node)
public:
    std::vector<double>* times = nullptr;
    void _physics_process(double) override { times->push_back(now_us()); }
};

double peak_rss_mb() {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line)) {
        // The kernel gives this value in kB, hence the division; the 6 skips the "VmHWM:" label.
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0;
}

// Where walker i stands after `steps` steps of 2 units in its facing.
double closed_form_x(int i, int n, int steps) {
    double x = 1000 + (i + 0.5) * 38000.0 / n, facing = i % 2 == 0 ? 1 : -1;
    for (int s = 0; s < steps; ++s) {
        if (s > 0 && (s + i) % TURN_PERIOD == 0) facing = -facing;
        x += 2 * facing;
    }
    return x;
}

// Mean of b - a over count steps, from microseconds to milliseconds. Both vectors need an entry
// for every step up to from + count - 1.
double mean_of(const std::vector<double>& a, const std::vector<double>& b, size_t from, size_t count) {
    double sum = 0;
    for (size_t k = from; k < from + count; ++k) sum += b[k] - a[k];
    return sum / double(count) / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is no number, which max turns into 1 walker.
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const double wall_start = now_us();
    auto tree = std::make_unique<SceneTree>();
    Node* root = tree->get_root();
    auto* driver = new Driver();
    // The order of the root's children is what splits the timing: driver, ground, walkers, marker,
    // bullets, marker. Moving one shifts its cost into another figure.
    root->add_child(driver);
    auto* ground = new StaticBody2D();
    ground->position = {20000, 10};
    ground->set_collision_layer(4);
    ground->set_collision_mask(0);
    auto* gs = new CollisionShape2D();
    gs->size = {40000, 20};
    ground->add_child(gs);
    root->add_child(ground);
    auto* walkers = new Node();
    root->add_child(walkers);
    std::vector<Walker*> crowd;
    for (int i = 0; i < n; ++i) {
        auto* w = new Walker();
        w->index = i;
        // Spreads the crowd evenly from 1000 to 39000, which leaves room at both ends of the
        // ground for the pacing; with n = 1000 walkers stand 38 apart.
        w->position = {1000 + (i + 0.5) * 38000.0 / n, -30};
        const bool team_a = i % 2 == 0;
        w->set_collision_layer(team_a ? 1 : 2);
        // Walkers collide only with the ground's layer 4, so they pass through each other; the
        // teams' layers 1 and 2 matter only to the rays, through enemy.
        w->set_collision_mask(4);
        w->enemy = team_a ? 2 : 1;
        w->facing = team_a ? 1 : -1;
        auto* shape = new CollisionShape2D();
        shape->size = {20, 60};
        w->add_child(shape);
        walkers->add_child(w);
        crowd.push_back(w);
    }
    auto* after_walkers = new Marker();
    after_walkers->times = &stats.t_walkers;
    root->add_child(after_walkers);
    stats.bullets_node = new Node();
    root->add_child(stats.bullets_node);
    auto* after_bullets = new Marker();
    after_bullets->times = &stats.t_bullets;
    root->add_child(after_bullets);
    // Must be set before the first step, since walkers and bullets use the pointer without a
    // check.
    stats.world = &PhysicsServer::of(tree.get()).world();

    int frames_bad = 0;
    while (stats.step < END) {
        const uint64_t before = tree->get_physics_frame();
        tree->step(DT);
        // Counts measured calls that did not advance the physics frame by exactly one, which would
        // make the per-step times meaningless.
        if (stats.step >= WARMUP && stats.step < END && tree->get_physics_frame() - before != 1) ++frames_bad;
    }
    // Step 720 has begun: its start closes the last measured step.
    std::vector<double> per;
    for (int k = WARMUP; k < END; ++k) per.push_back((stats.t_start[k + 1] - stats.t_start[k]) / 1000.0);
    std::vector<double> sorted = per;
    std::sort(sorted.begin(), sorted.end());
    // The single intervals add up to this span, so dividing it by MEASURED gives their mean.
    const double mean = (stats.t_start[END] - stats.t_start[WARMUP]) / 1000.0 / MEASURED;
    double x_err = 0, y_sum = 0;
    for (Walker* w : crowd) {
        x_err = std::max(x_err, std::abs(w->position.x - closed_form_x(w->index, n, END)));
        y_sum += w->position.y;
    }
    // Shifted by one, so that entry k is the start of step k + 1; this lets mean_of measure from a
    // step's idle mark to the next step's start.
    std::vector<double> next_start(stats.t_start.begin() + 1, stats.t_start.end());
    const long bullets = stats.final_bullets - stats.base_bullets, ray = stats.final_ray - stats.base_ray;
    const long bhits = stats.final_bullet_hits - stats.base_bullet_hits;
    // 1.0 means that every walker was on the floor in every measured step.
    const double floor_frac = double(stats.final_floor - stats.base_floor) / (double(n) * MEASURED);
    double live_sum = 0;
    int live_max = 0;
    for (size_t k = 0; k < MEASURED; ++k) {
        live_sum += stats.live[k];
        live_max = std::max(live_max, stats.live[k]);
    }
    // Capped at END because the closing step may add an idle mark of its own; one mark per step
    // gives 720 - 120 = 600.
    const size_t idle = std::min<size_t>(stats.t_idle.size(), END) - WARMUP;
    // The fixed indices 569 and 299 pick the 570th and 300th of 600 sorted times, the 95% and 50%
    // points, so they have to change along with MEASURED.
    std::printf(
        "crowd N=%d steps=%d step_ms_mean=%.3f step_ms_p95=%.3f step_ms_p50=%.3f step_ms_max=%.3f bullets=%ld "
        "hits=%ld ray_hits=%ld bullet_hits=%ld rss_mb=%.1f walkers_ms=%.3f bullets_ms=%.3f server_ms=%.3f "
        "other_ms=%.3f live_bullets_mean=%.1f live_bullets_max=%d floor_frac=%.4f frames_bad=%d idle_frames=%zu "
        "physics_frames=%d wall_s=%.2f x_err_max=%.6f y_mean=%.3f\n",
        n, MEASURED, mean, sorted[569], sorted[299], sorted.back(), bullets, ray + bhits, ray, bhits, peak_rss_mb(),
        mean_of(stats.t_start, stats.t_walkers, WARMUP, MEASURED),
        mean_of(stats.t_walkers, stats.t_bullets, WARMUP, MEASURED),
        mean_of(stats.t_bullets, stats.t_idle, WARMUP, MEASURED), mean_of(stats.t_idle, next_start, WARMUP, MEASURED),
        live_sum / MEASURED, live_max, floor_frac, frames_bad, idle, MEASURED, (now_us() - wall_start) / 1e6,
        x_err, y_sum / n);
    return 0;
}

// The "groups" workload: a tree of N plain nodes, one group of a fixed size among them; each
// step one node joins the group, one leaves, the group is counted and listed, and the tree
// steps one frame. What a step costs should not grow with the nodes that are not in the group.
//   bench-groups [N ...]   (default: 1000 10000 100000)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_tree.h"

using namespace engine;

namespace {

constexpr int WARMUP = 60, STEPS = 600;
constexpr int MEMBERS = 100;   // the group's size throughout
constexpr int FAN_OUT = 10;    // children of each inner node
constexpr double DT = 1.0 / 60.0;

double now_us() {
    using namespace std::chrono;
    return double(duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count()) / 1000.0;
}

struct Result {
    double step_us_mean = 0, step_us_p95 = 0;
    long listed = 0, counted = 0;
};

// Kept out of line so that callgrind can count it alone: --toggle-collect='*one_step*'.
[[gnu::noinline]] void one_step(SceneTree& tree, Node* joins, Node* leaves, Result& r) {
    joins->add_to_group("squad");
    leaves->remove_from_group("squad");
    r.counted += long(tree.get_node_count_in_group("squad"));
    for (Node* member : tree.get_nodes_in_group("squad")) r.listed += member->get_child_count() >= 0;
    tree.step(DT);
}

Result run(int n) {
    auto tree = std::make_unique<SceneTree>();
    // A balanced tree: node k hangs under node (k - 1) / FAN_OUT, the first under the root.
    std::vector<Node*> nodes;
    nodes.reserve(size_t(n));
    for (int k = 0; k < n; ++k) {
        auto* node = new Node();
        (k == 0 ? tree->get_root() : nodes[size_t((k - 1) / FAN_OUT)])->add_child(node);
        nodes.push_back(node);
    }
    // Members spread over the whole tree; each step the oldest leaves and the next one joins.
    const size_t stride = std::max<size_t>(1, nodes.size() / (2 * MEMBERS));
    size_t joining = 0, leaving = 0;
    for (int m = 0; m < MEMBERS; ++m, joining += stride) nodes[joining % nodes.size()]->add_to_group("squad");
    std::vector<double> times;
    Result r;
    for (int s = 0; s < WARMUP + STEPS; ++s) {
        const double start = now_us();
        one_step(*tree, nodes[joining % nodes.size()], nodes[leaving % nodes.size()], r);
        joining += stride;
        leaving += stride;
        if (s >= WARMUP) times.push_back(now_us() - start);
    }
    double sum = 0;
    for (double t : times) sum += t;
    std::sort(times.begin(), times.end());
    r.step_us_mean = sum / double(times.size());
    r.step_us_p95 = times[size_t(0.95 * double(times.size()))];
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::max(FAN_OUT, std::atoi(argv[i])));
    if (sizes.empty()) sizes = {1000, 10000, 100000};
    for (int n : sizes) {
        const Result r = run(n);
        std::printf("groups N=%d steps=%d members=%d step_us_mean=%.2f step_us_p95=%.2f counted=%ld listed=%ld\n", n,
                    STEPS, MEMBERS, r.step_us_mean, r.step_us_p95, r.counted, r.listed);
    }
    return 0;
}

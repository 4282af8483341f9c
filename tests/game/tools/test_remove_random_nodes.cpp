// The random node remover: how often each candidate goes over many seeded runs, how many go,
// and the candidates it passes over; and the same from scene data, where paths name them.

#include <functional>
#include <map>
#include <set>

#include "engine/scene/packed_scene.h"
#include "engine/scene/scene_loader.h"
#include "game/tools/remove_random_nodes.h"
#include "tests/harness/test_tree.h"

namespace game::testing {
namespace {

using engine::Dictionary;
using engine::Node;

// The settings of one remover. The defaults ask for one removal in manual mode and a range of 1 to
// 3, so a case spells out just what it changes.
struct Draw {
    std::vector<double> weights;  // one candidate each, named "a", "b", ...
    std::string selection_type;
    int nodes_to_remove, min_removed, max_removed;

    Draw(std::vector<double> w, const char* type = "manual", int count = 1, int low = 1, int high = 3)
        : weights(std::move(w)), selection_type(type), nodes_to_remove(count), min_removed(low), max_removed(high) {}
};

class RemoverTest : public engine::testing::TestTree {
protected:
    /// Builds the candidates and a remover over them, lets the first frame end, and returns the
    /// names of the candidates removed.
    std::string run(const Draw& s, const std::function<void(std::vector<Node*>&)>& before = nullptr) {
        // Each run gets a parent of its own, so the names "a", "b" and so on can't clash with
        // those of an earlier run, and the lookup below sees this run's candidates alone.
        Node* place = add(new Node());
        std::vector<Node*> candidates;
        auto* remover = new RemoveRandomNodes();
        for (size_t i = 0; i < s.weights.size(); ++i) {
            Node* c = add(new engine::Node2D(), place);
            c->set_name(std::string(1, char('a' + i)));
            candidates.push_back(c);
            remover->nodes.set(c, s.weights[i]);
        }
        remover->selection_type = s.selection_type;
        remover->nodes_to_remove = s.nodes_to_remove;
        remover->min_removed = s.min_removed;
        remover->max_removed = s.max_removed;
        // The remover joins the tree last, once its candidates stand there and its settings are
        // filled in, so whatever it does on entering finds the full set.
        add(remover, place);
        // The hook runs between the remover's entry and the first frame. It may delete a
        // candidate, so the pointers in `candidates` must not be used after it.
        if (before)
            before(candidates);
        step();
        std::string removed;
        // Looks candidates up by name, because the pointer of a removed one may dangle. The string
        // is in candidate order, not in the order of removal: b going before a still gives "ab".
        for (size_t i = 0; i < s.weights.size(); ++i)
            if (!place->has_node(std::string(1, char('a' + i))))
                removed += char('a' + i);
        // Frees the remover and the candidates left along with their parent; the step lets the
        // queued deletion happen before the next run builds its own.
        place->queue_free();
        step();
        return removed;
    }
};

TEST_F(RemoverTest, EachCandidateGoesAsOftenAsItsShareOfTheWeightsLeft) {
    constexpr int RUNS = 2000;
    // For a share of 0.5 the deviation is sqrt(0.25 / 2000), about 0.011. A quarter of the runs
    // would double it, so RUNS can't shrink without a wider tolerance.
    constexpr double TOLERANCE = 0.04;  // about four standard deviations at 2000 runs
    struct Case {
        const char* what;
        Draw draw;
        std::vector<double> removed;  // the share of runs in which each candidate goes
    };
    // The shares of a row add up to its mean number of removals. With weights 1, 1 and 2, c stays
    // only if a and b are the two drawn, 2 x (1/4 x 1/3) = 1/6, so it goes in 5/6 of the runs, and
    // 7/12 + 7/12 + 10/12 = 2. A count evenly spread from 1 to 3 averages 2 of four equal
    // candidates, hence 0.5 each.
    const std::vector<Case> cases = {
        {"weights 1 and 3, one removal", {{1.0, 3.0}}, {0.25, 0.75}},
        // The second draw is among what the first left: a goes first 1/4, or second after b
        // (1/4 x 1/3) or after c (1/2 x 1/2).
        {"weights 1, 1 and 2, two removals", {{1.0, 1.0, 2.0}, "manual", 2}, {7.0 / 12, 7.0 / 12, 5.0 / 6}},
        {"weight 0 never goes while another can", {{0.0, 2.0}, "manual", 1}, {0.0, 1.0}},
        {"a random count from 1 to 3 among four", {{1.0, 1.0, 1.0, 1.0}, "random"}, {0.5, 0.5, 0.5, 0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<char, int> gone;
        for (int i = 0; i < RUNS; ++i)
            for (char name : run(c.draw))
                ++gone[name];
        // A candidate that went in no run has no entry in `gone`; operator[] makes one with 0,
        // which is the share expected of weight 0.
        for (size_t i = 0; i < c.removed.size(); ++i)
            EXPECT_NEAR(gone[char('a' + i)] / double(RUNS), c.removed[i], TOLERANCE) << char('a' + i);
    }
}

TEST_F(RemoverTest, HowManyGo) {
    struct Case {
        const char* what;
        Draw draw;
        std::vector<size_t> counts;  // the counts seen over the runs, each at least once
    };
    // The number asked for is an upper bound: 5 among two candidates removes 2. In the row below 0
    // the weights total -0.5, and neither candidate goes although b alone weighs 0.5.
    const std::vector<Case> cases = {
        {"more removals than candidates: all go, then it stops", {{1.0, 3.0}, "manual", 5}, {2}},
        {"random from 2 to 2", {{1.0, 1.0, 1.0}, "random", 1, 2, 2}, {2}},
        {"random from 2 to 2 among one", {{1.0}, "random", 1, 2, 2}, {1}},
        {"random from 1 to 3", {{1.0, 1.0, 1.0, 1.0, 1.0}, "random"}, {1, 2, 3}},
        {"no removals asked", {{1.0, 1.0}, "manual", 0}, {0}},
        {"total weight 0", {{0.0, 0.0}, "manual", 2}, {0}},
        {"weights below 0", {{-1.0, 0.5}, "manual", 2}, {0}},
        {"no candidates", {{}, "manual", 2}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::set<size_t> seen;
        // Sixty runs make a missed count very unlikely: with three equally likely counts, one of
        // them stays unseen about once in ten billion tries.
        for (int i = 0; i < 60; ++i)
            seen.insert(run(c.draw).size());
        // Comparing whole sets fails both on a count that should not occur and on an expected one
        // that did not turn up.
        EXPECT_EQ(seen, std::set<size_t>(c.counts.begin(), c.counts.end()));
    }
}

TEST_F(RemoverTest, ACandidateGoneBeforeTheDrawIsPassedOverAndItsWeightDoesNotCount) {
    struct Case {
        const char* what;
        std::function<void(Node*)> take_away;
    };
    // delete takes b out of the tree at once, while queue_free leaves it there for now, merely
    // marked, so a check that b still exists would not cover the second case.
    const std::vector<Case> cases = {
        {"freed", [](Node* b) { delete b; }},
        {"on its way out", [](Node* b) { b->queue_free(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One removal is asked for, and b is missing afterwards in either case. If its weight of
        // 1000 still counted, the draw would land on b in about 1000 of 1001 runs and leave a
        // standing, giving "b" instead of "ab".
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(run({{1.0, 1000.0}}, [&](std::vector<Node*>& nodes) { c.take_away(nodes[1]); }), "ab")
                << "a goes every time, beside b that is gone anyway";
    }
}

// Three removals are asked for, but "../missing" leads nowhere and b weighs 0, so a is the one
// that can go. The weight 1 is written as an integer among decimals and must count all the same.
TEST_F(RemoverTest, SceneDataNamesTheCandidatesByPathFromTheRemoverInTheirOrder) {
    const std::string text = R"({"root": {"name": "place", "class": "Node2D", "children": [
        {"name": "a", "class": "Node2D"}, {"name": "b", "class": "Node2D"},
        {"name": "remover", "script": "tools/remove_random_nodes",
         "settings": {"nodes": {"../missing": 50.0, "../b": 0.0, "../a": 1}, "nodes_to_remove": 3}}]}})";
    engine::PackedScene packed("place", std::make_shared<engine::SceneDesc>(engine::parse_scene(text, "place")));
    Node* place = add(packed.instantiate());
    auto* remover = place->get_node_as<RemoveRandomNodes>("remover");
    ASSERT_NE(remover, nullptr);
    // Before the first frame the keys are still the paths as written, in the order of the data;
    // sorted, "../a" would come first.
    EXPECT_EQ(remover->nodes.keys(), (engine::Array{"../missing", "../b", "../a"}));
    step();
    EXPECT_FALSE(place->has_node("a")) << "the only candidate with a weight that exists";
    EXPECT_TRUE(place->has_node("b"));
    EXPECT_TRUE(place->has_node("remover"));
}

TEST_F(RemoverTest, AWeightThatIsNoNumberCountsAsNoneWithALine) {
    // The remover and a are both added without a parent of their own, which makes them siblings,
    // so "../a" leads from one to the other.
    auto* remover = new RemoveRandomNodes();
    Node* a = add(new Node());
    a->set_name("a");
    remover->nodes.set("../a", "heavy");
    add(remover);
    step();
    // With its text weight taken as 0 the total is 0 as well, so nothing is drawn and a stays.
    EXPECT_TRUE(a->is_inside_tree());
    EXPECT_TRUE(printed_containing("is not a number; it counts as 0"));
}

}  // namespace
}  // namespace game::testing

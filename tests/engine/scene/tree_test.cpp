/*
 * Pins down the order and timing of the scene tree: entering and ready, physics and frame
 * handlers, deferred calls, frees, groups, pausing, transforms and scene changes. Most tests build
 * a small tree of Probe nodes, change it, call step and compare the shared log line by line, so
 * the expected lists spell out the order itself. Many tests clear the log after building, because
 * adding nodes already writes "enter" and "ready" lines. Changes such as queue_free, call_deferred
 * and change_scene_to_node take effect at a flush during the step, not at the call.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/message_queue.h"
#include "engine/scene/node2d.h"
#include "engine/scene/scene_tree.h"
#include "tests/harness/test_tree.h"

namespace engine {
namespace {

using testing::SignalRecorder;
using testing::TestTree;

// Logs its handlers into a shared list as "<event> <name>".
class Probe : public Node2D {
    GCLASS(Probe, Node2D)
public:
    explicit Probe(std::vector<std::string>* log = nullptr, const std::string& n = "") : log(log) { set_name(n); }
    std::vector<std::string>* log;
    void note(const std::string& what) {
        // A Probe made without a log stays silent.
        if (log) log->push_back(what + " " + get_name());
    }
    void _enter_tree() override { note("enter"); }
    void _ready() override { note("ready"); }
    void _exit_tree() override { note("exit"); }
    void _process(double) override { note("frame"); }
    void _physics_process(double) override { note("physics"); }
    // Makes note callable by its name, which call_deferred and call_group below rely on.
    static void bind(Binder<Probe>& b) { BIND_METHOD(b, note); }
};
REGISTER_CLASS(Probe, "test/probe")

class Tree : public TestTree {
protected:
    std::vector<std::string> log;
    // Without a parent the node is left outside the tree for the caller to add. With a parent that
    // is already in the tree, it enters at once.
    Probe* probe(const std::string& n, Node* parent = nullptr) {
        auto* p = new Probe(&log, n);
        if (parent) parent->add_child(p);
        return p;
    }
};

// Entering goes down the tree and ready comes back up: c is ready before its parent b, then b's
// sibling d, and a last. A _ready handler can therefore count on its children being ready.
TEST_F(Tree, EnterRunsParentsFirstAndReadyChildrenFirstInChildOrder) {
    Probe* a = probe("a");
    Probe* b = probe("b", a);
    probe("c", b);
    probe("d", a);
    add(a);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter b", "enter c", "enter d", "ready c", "ready b",
                                             "ready d", "ready a"}));
}

TEST_F(Tree, ReadyRunsOnceUnlessRequestedAgain) {
    Probe* a = add(probe("a"));
    scene()->remove_child(a);
    // Entering again logs another "enter a" but no second "ready a"; request_ready below arms it
    // for the next entry.
    scene()->add_child(a);
    EXPECT_EQ(std::count(log.begin(), log.end(), "ready a"), 1);
    scene()->remove_child(a);
    a->request_ready();
    scene()->add_child(a);
    EXPECT_EQ(std::count(log.begin(), log.end(), "ready a"), 2);
}

TEST_F(Tree, SiblingNameClashGetsASuffix) {
    Node* a = add(new Node());
    a->set_name("Gun");
    Node* b = new Node();
    b->set_name("Gun");
    add(b);
    // The newcomer is renamed and the first node keeps its name, so sibling names stay unique and
    // lookups by name find one node.
    EXPECT_EQ(b->get_name(), "@Gun@2");
    Node* unnamed = add(new Node2D());
    // A node without a name takes that of its class.
    EXPECT_EQ(unnamed->get_name(), "Node2D");
    EXPECT_EQ(scene()->get_node_or_null("@Gun@2"), b);
}

TEST_F(Tree, PathsResolveBothWays) {
    Node* body = add(probe("body"));
    Node* gun = probe("gun", body);
    Node* enemy = add(probe("enemy"));
    EXPECT_EQ(gun->get_path().to_string(), "/root/test_scene/body/gun");
    // The first ".." is body and the second is the scene, where enemy lives.
    EXPECT_EQ(gun->get_node_or_null("../../enemy"), enemy);
    EXPECT_EQ(gun->get_node_or_null("/root/test_scene/enemy"), enemy);
    EXPECT_EQ(gun->get_path_to(enemy).to_string(), "../../enemy");
    // The part after the colon names a property and plays no role in finding the node.
    EXPECT_EQ(body->get_node_or_null("gun:position"), gun);
    EXPECT_EQ(body->get_node_or_null("nothing"), nullptr);
    EXPECT_TRUE(lines().empty());
    // get_node prints a line when it finds nothing, while get_node_or_null above stayed silent.
    EXPECT_EQ(body->get_node("nothing"), nullptr);
    EXPECT_EQ(lines().size(), 1u);
}

// The physics pass covers the whole tree before the first frame handler runs; within each pass a
// parent comes before its children.
TEST_F(Tree, FrameHandlersRunInTreeOrderPhysicsFirst) {
    Probe* a = add(probe("a"));
    probe("a1", a);
    add(probe("b"));
    log.clear();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"physics a", "physics a1", "physics b", "frame a", "frame a1",
                                             "frame b"}));
}

// The walks keep lists of the nodes they visit: after every change the handlers still run in
// tree order, each once, and only for nodes that are in the tree with the handler on.
TEST_F(Tree, HandlersKeepTreeOrderAfterMovesSwitchesArrivalsAndLeaves) {
    Probe* a = add(probe("a"));
    Probe* a1 = probe("a1", a);
    Probe* b = add(probe("b"));
    Node* plain = add(new Node2D());  // overrides no handler: never visited, and it changes nothing
    probe("p1", plain);
    // Runs one frame and returns the names from its physics lines. The filter drops frame and exit
    // lines, and 8 is the length of "physics ".
    auto physics_order = [&] {
        log.clear();
        step();
        std::vector<std::string> order;
        for (const std::string& line : log)
            if (line.rfind("physics ", 0) == 0) order.push_back(line.substr(8));
        return order;
    };
    using Order = std::vector<std::string>;
    EXPECT_EQ(physics_order(), (Order{"a", "a1", "b", "p1"}));
    scene()->move_child(b, 0);
    EXPECT_EQ(physics_order(), (Order{"b", "a", "a1", "p1"}));
    a1->set_physics_process(false);
    EXPECT_EQ(physics_order(), (Order{"b", "a", "p1"}));
    a1->set_physics_process(true);
    probe("a0", a);
    // The new a0 was appended after a1, so it is child 1 until this move.
    a->move_child(a->get_child(1), 0);  // a0 before a1
    EXPECT_EQ(physics_order(), (Order{"b", "a", "a0", "a1", "p1"}));
    // a1 now follows b, and removing plain takes its child p1 out of the walk as well.
    a1->reparent(b);
    scene()->remove_child(plain);
    EXPECT_EQ(physics_order(), (Order{"b", "a1", "a", "a0"}));
    // Added back at the end of the scene's children, so p1 comes last again.
    scene()->add_child(plain);
    b->queue_free();
    EXPECT_EQ(physics_order(), (Order{"b", "a1", "a", "a0", "p1"})) << "b goes at the end of this frame";
    // Freeing b took its child a1 along.
    EXPECT_EQ(physics_order(), (Order{"a", "a0", "p1"}));
}

// The walks pass over nodes whose class does nothing in the handler; every way of overriding it
// is still heard: privately, from a registered parent, from an unregistered class in between,
// and in a class written without GCLASS.
std::vector<std::string>* handler_log = nullptr;
// Overrides no handler, so its handlers value must be 0, as the test checks.
class Quiet : public Node2D {
    GCLASS(Quiet, Node2D)
};
// The override being private does not matter to the virtual call, which is made through the base
// class.
class PrivatelyLoud : public Quiet {
    GCLASS(PrivatelyLoud, Quiet)
    void _physics_process(double) override { handler_log->push_back("private"); }
};
// Has no override of its own; it must be heard through the one it inherits.
class LoudByParent : public PrivatelyLoud {
    GCLASS(LoudByParent, PrivatelyLoud)
};
// Sits between a registered class and its registered parent without being registered itself.
template <class Base>
class LoudMixin : public Base {
public:
    void _physics_process(double) override { handler_log->push_back("mixin"); }
};
// GCLASS names Quiet as the parent although the direct C++ base is the mixin, so the override is
// not found by looking at the registered parents alone.
class LoudByMixin : public LoudMixin<Quiet> {
    GCLASS(LoudByMixin, Quiet)
};
// Without GCLASS it has only Quiet's class information, which lists no handlers, yet its override
// must run.
class Unregistered : public Quiet {
public:
    void _physics_process(double) override { handler_log->push_back("unregistered"); }
};

TEST_F(Tree, EveryWayOfOverridingAHandlerIsHeard) {
    handler_log = &log;
    add(new Quiet());
    add(new PrivatelyLoud());
    add(new LoudByParent());
    add(new LoudByMixin());
    add(new Unregistered());
    step();
    // Five nodes give four entries: Quiet adds none, and LoudByParent adds the second "private".
    EXPECT_EQ(log, (std::vector<std::string>{"private", "private", "mixin", "unregistered"}));
    EXPECT_EQ(Quiet::class_info_static().handlers, 0u);
    // The log belongs to this test's fixture, so the global must not keep pointing at it.
    handler_log = nullptr;
}

// A node's place follows every change of its own fields and of its parents, to the bit: turns
// (a signed zero included), scales and skews, and moves under another kind of parent.
TEST_F(Tree, PlacesFollowEveryChangeOfTurnScaleSkewAndParent) {
    auto* a = add(new Node2D());
    auto* b = new Node2D();
    a->add_child(b);
    b->position = {10, 0};
    // Builds the expected transform afresh from the fields, so a stale stored one in the node
    // would show up as a difference.
    const auto own = [](const Node2D* n) { return Transform2D::from_parts(n->position, n->rotation, n->scale, n->skew); };
    // The changes add up: each starts from the fields the earlier ones left. They touch both the
    // parent and the child, and b is checked after each.
    const std::function<void()> changes[] = {
        [&] { a->rotation = 0.5; },  [&] { a->scale = {2, 1}; },   [&] { a->skew = 0.2; },
        [&] { a->rotation = -0.0; }, [&] { a->skew = 0; },         [&] { a->rotation = 0.5; },
        [&] { b->rotation = 1; },    [&] { b->scale = {-1, 1}; }, [&] { a->position = {3, 4}; },
    };
    for (const auto& change : changes) {
        change();
        EXPECT_EQ(b->get_global_transform(), own(a) * own(b));
    }
    auto* plain = add(new Node());
    // With false the node keeps its own fields and not its global place. Under a plain Node there
    // is no parent transform to apply, so global equals own.
    b->reparent(plain, false);
    EXPECT_EQ(b->get_parent_item(), nullptr);
    EXPECT_EQ(b->get_global_transform(), own(b));
    b->reparent(a, false);
    EXPECT_EQ(b->get_global_transform(), own(a) * own(b));
}

TEST_F(Tree, QueueFreeKeepsTheNodeUntilTheEndOfTheFrame) {
    Probe* a = add(probe("a"));
    Probe* watcher = add(probe("w"));
    Handle<Probe> h(a);
    a->queue_free();
    a->queue_free();  // twice is harmless
    EXPECT_TRUE(a->is_inside_tree());
    EXPECT_TRUE(a->is_queued_for_deletion());
    log.clear();
    step();
    // still processed in the frame of the request, gone after it
    EXPECT_EQ(log, (std::vector<std::string>{"physics a", "physics w", "exit a", "frame w"}));
    // The handle reads null once its node is freed, so it can be checked where a raw pointer could
    // not.
    EXPECT_EQ(h.get(), nullptr);
    EXPECT_EQ(scene()->get_child_count(), 1);
    (void)watcher;
}

// Schedules deferred calls from its frame handler.
class Scheduler : public Node {
public:
    std::function<void()> on_frame;
    // Set before the call, so on_frame runs in one frame only, however many follow.
    bool done = false;
    void _process(double) override {
        if (on_frame && !done) {
            done = true;
            on_frame();
        }
    }
};

TEST_F(Tree, DeferredCallsRunInScheduleOrderAtTheEndOfTheFrame) {
    Probe* a = add(probe("a"));
    Probe* b = add(probe("b"));
    Probe* gone = add(probe("gone"));
    // Added last, so its frame handler runs after those of the three probes and their "frame"
    // lines come first.
    auto* s = add(new Scheduler());
    s->on_frame = [&] {
        b->call_deferred("note", "deferred");
        a->call_deferred("note", "deferred");
        gone->call_deferred("note", "still here");  // frees come after the calls
        gone->queue_free();
        a->call_deferred("note", "deferred again");
    };
    log.clear();
    step();  // the handler runs in this frame; its calls and the free close it
    // Calls run in the order they were scheduled, across different targets. "exit gone" is last
    // although queue_free came before the final call.
    EXPECT_EQ(log, (std::vector<std::string>{"physics a", "physics b", "physics gone", "frame a", "frame b",
                                             "frame gone", "deferred b", "deferred a", "still here gone", "deferred again a",
                                             "exit gone"}));
}

TEST_F(Tree, ARequeueingDeferredCallDoesNotHangTheFrame) {
    Node* n = add(new Node());
    int runs = 0;
    std::function<void()> again;
    again = [&] {
        ++runs;
        // Each run queues the next one, so the queue never empties by itself and a flush must stop
        // at a limit. The call is tied to n, which is how the loop is ended below.
        MessageQueue::get().push(Callable(n, [&](const Array&) { again(); }));
    };
    again();
    step();
    // A lower bound, because a step may flush more than once and the first call ran outside any
    // flush.
    EXPECT_GE(runs, static_cast<int>(MessageQueue::FLUSH_LIMIT));
    ASSERT_FALSE(lines().empty());
    for (const std::string& l : lines()) EXPECT_EQ(l.rfind("WARNING: ", 0), 0u);  // one per flush
    n->queue_free();  // drops the loop: its calls target a freed node
    step(2);
    const int after = runs;
    step();
    // Once n is gone the queued call is dropped, and with it the only thing that would queue
    // another.
    EXPECT_EQ(runs, after);
}

TEST_F(Tree, GroupQueriesFollowTreeOrderAfterChanges) {
    Node* a = add(probe("a"));
    Node* b = add(probe("b"));
    Node* a1 = probe("a1", a);
    // The count, which puts nothing in order, always agrees with the list.
    auto expect_units = [&](const std::vector<Node*>& members) {
        EXPECT_EQ(tree().get_nodes_in_group("units"), members);
        EXPECT_EQ(tree().get_node_count_in_group("units"), members.size());
    };
    b->add_to_group("units");
    a1->add_to_group("units");
    a->add_to_group("units");
    // Joined as b, a1, a but listed as a, a1, b: tree order counts, not the order of joining.
    expect_units({a, a1, b});
    scene()->move_child(b, 0);
    EXPECT_EQ(tree().get_first_node_in_group("units"), b);
    a1->remove_from_group("units");
    expect_units({b, a});
    a->queue_free();
    step();
    // a1 had left the group earlier, so freeing a with its child leaves only b.
    expect_units({b});
    // a node outside the tree keeps its groups and rejoins on entering
    scene()->remove_child(b);
    expect_units({});
    EXPECT_EQ(tree().get_node_count_in_group("nobody"), 0u);
    EXPECT_TRUE(b->is_in_group("units"));
    // Membership is kept by the node itself, so no new add_to_group is needed.
    add(b);
    EXPECT_EQ(tree().get_first_node_in_group("units"), b);
}

TEST_F(Tree, ManyMembersComeAndGoInOrder) {
    std::vector<Node*> kept;
    for (int i = 0; i < 300; ++i) {
        Node* n = add(new Node());
        n->add_to_group("bullets");
        // Two of every three are freed, leaving 100 of the 300 in the order they were added. All
        // frees fall in one step, so many members leave the group at once.
        if (i % 3) n->queue_free();
        else kept.push_back(n);
    }
    step();
    EXPECT_EQ(tree().get_nodes_in_group("bullets"), kept);
}

TEST_F(Tree, CallGroupReachesMembersThatHaveTheMethod) {
    Probe* a = add(probe("a"));
    Node* plain = add(new Node());
    a->add_to_group("g");
    plain->add_to_group("g");
    log.clear();
    tree().call_group("g", "note", "called");
    EXPECT_TRUE(log.empty()) << "at the flush";
    MessageQueue::get().flush();
    EXPECT_EQ(log.back(), "called a");
    // plain has no note method; it is passed over without a printed line.
    EXPECT_TRUE(lines().empty());
}

TEST_F(Tree, PauseStopsPausableNodesAndKeepsProcessOnes) {
    Probe* stopper = add(probe("stop"));
    Probe* runner = add(probe("run"));
    Probe* child = probe("child", runner);
    runner->set_pause_mode("process");
    stopper->set_pause_mode("stop");
    tree().paused = true;
    log.clear();
    step();
    // child set no mode of its own and runs because it inherits "process" from runner.
    EXPECT_EQ(log, (std::vector<std::string>{"physics run", "physics child", "frame run", "frame child"}));
    EXPECT_FALSE(stopper->can_process());
    EXPECT_TRUE(child->can_process());
    tree().paused = false;
    EXPECT_TRUE(stopper->can_process());
}

TEST_F(Tree, InheritedPauseModeFollowsParentChangesAndMoves) {
    Probe* runner = add(probe("run"));
    Probe* stopper = add(probe("stop"));
    Probe* child = probe("child", runner);
    Node* grandchild = new Node();
    child->add_child(grandchild);
    runner->set_pause_mode("process");
    tree().paused = true;
    EXPECT_TRUE(grandchild->can_process());
    child->reparent(stopper);
    // No step is needed: can_process follows the new parent at once, through child, which only
    // inherits.
    EXPECT_FALSE(grandchild->can_process());
    // This mode runs only while the tree is paused, so the same setting gives true here and false
    // after the pause ends.
    stopper->set_process_mode(Node::PROCESS_MODE_WHEN_PAUSED);
    EXPECT_TRUE(grandchild->can_process());
    child->set_pause_mode("disabled");
    EXPECT_FALSE(grandchild->can_process());
    child->set_pause_mode("inherit");
    EXPECT_TRUE(grandchild->can_process());
    tree().paused = false;
    EXPECT_FALSE(grandchild->can_process());
}

TEST_F(Tree, ReparentKeepsTheGlobalTransform) {
    auto* a = add(new Node2D());
    auto* b = add(new Node2D());
    a->position = {100, 0};
    b->position = {0, 50};
    b->scale = {2, 2};
    auto* c = new Node2D();
    a->add_child(c);
    c->position = {10, 10};
    const Vector2 before = c->get_global_position();
    Probe* p = add(probe("p"));
    c->reparent(b);
    EXPECT_EQ(c->get_parent(), b);
    EXPECT_TRUE(c->get_global_position().is_equal_approx(before));
    // c stands at (110, 10). Less b's position that is (110, -40), and halved by b's scale it
    // becomes (55, -20).
    EXPECT_TRUE(c->position.is_equal_approx({55, -20}));
    (void)p;
}

TEST_F(Tree, SignalsOfTheNodeLifecycle) {
    Probe* a = probe("a");
    // Connected before add, because "ready" is emitted while the node enters.
    SignalRecorder ready(a, "ready"), exiting(a, "tree_exiting");
    add(a);
    EXPECT_EQ(ready.count(), 1u);
    a->queue_free();
    step();
    EXPECT_EQ(exiting.count(), 1u);
}

TEST_F(Tree, SceneChangeHappensAtTheEndOfTheFrameAndKeepsRootChildren) {
    Node* service = new Node();
    service->set_name("g");
    root()->add_child(service);
    Node* old_scene = scene();
    Handle<Node> old(old_scene);
    auto* next = new Probe(&log, "next");
    tree().change_scene_to_node(next);
    // Only requested so far: the old scene stays current until the step.
    EXPECT_EQ(tree().get_current_scene(), old_scene);
    step();
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_EQ(tree().get_current_scene(), next);
    // A child of root beside the scene survives the change, which is where long-lived services can
    // live.
    EXPECT_EQ(root()->get_node_or_null("g"), service);
    EXPECT_TRUE(next->is_node_ready());
}

TEST_F(Tree, QuitSetsTheExitCode) {
    EXPECT_FALSE(tree().is_quitting());
    // Takes effect on the flags at once; no step is needed to read them.
    tree().quit(3);
    EXPECT_TRUE(tree().is_quitting());
    EXPECT_EQ(tree().get_exit_code(), 3);
}

TEST_F(Tree, OneStepIsOnePhysicsStepAndOneFrame) {
    step(5);
    EXPECT_EQ(tree().get_frame(), 5u);
    EXPECT_EQ(tree().get_physics_frame(), 5u);
    // A frame twice as long holds two physics steps of 1/60 s, so the count goes from 5 to 7.
    tree().step(1.0 / 30);
    EXPECT_EQ(tree().get_physics_frame(), 7u);
}

}  // namespace
}  // namespace engine

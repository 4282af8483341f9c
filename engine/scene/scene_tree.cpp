/*
 * Runs a tree of nodes one frame at a time. A frame scales its time, hands out input, runs the
 * fixed physics steps that are due, then the frame handlers, and ends with deferred calls, frees
 * and a pending scene change. Nodes report when they enter, leave, move or switch processing, and
 * these reports maintain the group lists and the four pass lists, so a walk need not visit the
 * whole tree. Handlers may add, remove or free nodes at any moment, so walks run over copies and
 * check entries by object id. Deletions and scene changes are therefore only recorded when asked
 * for and carried out between walks.
 */
#include "engine/scene/scene_tree.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/console.h"
#include "engine/core/json.h"
#include "engine/core/message_queue.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/scene_tree_timer.h"
#include "engine/scene/task.h"
#include "engine/scene/tree_server.h"
#include "engine/scene/tween.h"

namespace engine {

namespace {
SceneTree* live_tree = nullptr;
constexpr double STEP_EPSILON = 1e-9;  // s: lets exactly 1/60 s count as one due step
}  // namespace

REGISTER_CLASS(SceneTree, "SceneTree")

void SceneTree::bind(Binder<SceneTree>& b) {
    BIND_METHOD(b, change_scene);
    BIND_METHOD(b, reload_current_scene);
    BIND_METHOD(b, quit, 0);
    BIND_METHOD(b, set_pause);
    BIND_METHOD(b, is_paused);
    BIND_METHOD(b, get_first_node_in_group);
    BIND_METHOD(b, get_root);
    BIND_METHOD(b, get_current_scene);
    BIND_METHOD(b, get_frame);
    BIND_METHOD(b, get_physics_frame);
    BIND_SETTING(b, paused, false);
    BIND_SIGNAL(b, process_frame);
    BIND_SIGNAL(b, physics_frame);
}

// Trees stack: making B while A lives makes B the current one, and destroying B hands the place
// back to A. live_tree is set before the root enters, so code that asks current() meanwhile
// already gets this tree.
SceneTree::SceneTree() : root(new Node()), previous_current(live_tree) {
    live_tree = this;
    root->set_name("root");
    root->propagate_enter(this);
    root->propagate_ready();
}

SceneTree::~SceneTree() {
    // coroutines still waiting end here, unresumed, before their nodes go
    for (auto& t : timers)
        if (t->waiter) std::exchange(t->waiter, nullptr).destroy();
    for (auto* list : {&frame_waiters, &physics_waiters})
        for (Waiter& w : *list) w.handle.destroy();
    frame_waiters.clear();
    physics_waiters.clear();
    for (auto& w : signal_waits)
        if (!w->finished) {
            // Marked before the coroutine frame is destroyed: destroying runs the destructors of
            // its locals, and any other holder of this shared wait must already see that the
            // handle is used up.
            w->finished = true;
            w->handle.destroy();
        }
    signal_waits.clear();
    tweens.clear();
    timers.clear();
    if (Node* n = pending_change.node) delete n;
    root->propagate_exit();
    delete root;
    // The queue holds ids, not pointers, and each is looked up just before its delete. A node that
    // already went with the root, or with an earlier entry of the queue, is found missing instead
    // of being deleted twice.
    for (ObjectID id : free_queue)
        if (Object* o = ObjectDB::get(id)) delete static_cast<Node*>(o);
    if (live_tree == this) live_tree = previous_current;
}

SceneTree* SceneTree::current() { return live_tree; }

// ---- tree bookkeeping

void SceneTree::node_entered(Node* n) {
    ++node_count;
    for (Node::GroupEntry& g : n->groups) node_entered_group(n, g);
    list_for_passes(n);
}

// Raising `exits` tells a walk in progress that its node pointers now need a lookup, and raising
// the token voids the node's entries in the pass lists. Only the passes it took part in are marked
// stale; entries still waiting in `arriving` need no mark, since pass_nodes filters those each
// time.
void SceneTree::node_exited(Node* n) {
    --node_count;
    ++exits;
    for (Node::GroupEntry& g : n->groups) node_left_group(n, g);
    ++n->pass_token;
    for (int k = 0; k < PASS_KINDS; ++k)
        if (takes_part(n, PassKind(k))) passes[k].stale = true;
}

// Takes every node of the subtree out of its old place and lists it anew, to be merged in at the
// new one. Siblings that merely shift by an index keep their order among themselves, so they need
// no relisting.
void SceneTree::subtree_moved(Node* n) {
    ++n->pass_token;
    for (PassList& p : passes) p.stale = true;
    list_for_passes(n);
    for (Node::GroupEntry& g : n->groups)
        if (g.members) g.members->sorted = false;
    for (Node* c : n->children) subtree_moved(c);
}

// Call this after the flag has changed, because list_for_passes reads the new state. Which lists
// held the node before can no longer be told from its flags, so all of them are marked stale.
void SceneTree::processing_changed(Node* n) {
    ++n->pass_token;
    for (PassList& p : passes) p.stale = true;
    list_for_passes(n);
}

// Lifts the deeper node to the depth of the other, then both together until they are siblings, and
// compares their child indexes. For root/A/X against root/B, X is lifted to A, and A at index 0
// comes before B at index 1, so the answer is true. Equal nodes give false, as std::sort requires
// of its comparison.
bool SceneTree::is_before(const Node* a, const Node* b) {
    if (a == b) return false;
    auto depth = [](const Node* n) {
        int d = 0;
        for (; n->parent; n = n->parent) ++d;
        return d;
    };
    int da = depth(a), db = depth(b);
    // An ancestor comes before its descendants.
    for (; da > db; --da) {
        a = a->parent;
        // `b` turned out to be an ancestor of `a`, so it comes first.
        if (a == b) return false;
    }
    for (; db > da; --db) {
        b = b->parent;
        if (b == a) return true;
    }
    while (a->parent != b->parent) {
        a = a->parent;
        b = b->parent;
    }
    return a->index_in_parent < b->index_in_parent;
}

// Makes the group on first use. Group entries keep a raw pointer to the GroupMembers, which stays
// at its address while the map grows. A group that loses its last member stays in the map, which
// is why has_group also tests for members.
GroupMembers& SceneTree::group(const std::string& name) {
    auto& g = groups[name];
    if (!g) g = std::make_unique<GroupMembers>();
    return *g;
}

// Slots mirror positions in the list, so everyone behind the newcomer has to be renumbered. With
// A, B, D in slots 0, 1, 2, a C that belongs before D takes slot 2 and D moves to 3. In an
// unsorted group a binary search would be meaningless, so the newcomer goes to the end until
// sort_group runs.
void SceneTree::node_entered_group(Node* n, Node::GroupEntry& entry) {
    GroupMembers& g = group(entry.name);
    entry.members = &g;
    // A group in order stays in order: the newcomer takes its place (the end, for a new bullet).
    const auto at = g.sorted ? std::upper_bound(g.nodes.begin(), g.nodes.end(), n, is_before) : g.nodes.end();
    entry.slot = size_t(at - g.nodes.begin());
    g.nodes.insert(at, n);
    for (size_t i = entry.slot + 1; i < g.nodes.size(); ++i) entry_for(g.nodes[i], &g)->slot = i;
}

// Compares group pointers instead of names. Callers use the result unchecked, relying on the rule
// that every node in a group's list holds an entry pointing back at that group.
Node::GroupEntry* SceneTree::entry_for(Node* n, GroupMembers* g) {
    for (auto& e : n->groups)
        if (e.members == g) return &e;
    return nullptr;
}

void SceneTree::node_left_group(Node* n, Node::GroupEntry& entry) {
    GroupMembers* g = entry.members;
    // No list holds this entry, so there is no slot to give up; this also makes a second leave
    // harmless.
    if (!g) return;
    // The rest keep their order: a leave costs what the group holds.
    g->nodes.erase(g->nodes.begin() + long(entry.slot));
    for (size_t i = entry.slot; i < g->nodes.size(); ++i) entry_for(g->nodes[i], g)->slot = i;
    entry.members = nullptr;
}

// Rebuilds the full list only when the structure version has moved on. The versions start at 1 and
// 0, so the first call always builds.
void SceneTree::refresh_order() {
    if (order_version == structure_version) return;
    ordered.clear();
    std::vector<Node*> stack{root};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        ordered.push_back({n, n->get_instance_id()});
        // Children are pushed last to first so that the first one is popped next, and its whole
        // subtree is listed before its next sibling. For children A and B, B is pushed, then A,
        // and A comes off first.
        for (auto it = n->children.rbegin(); it != n->children.rend(); ++it) stack.push_back(*it);
    }
    order_version = structure_version;
}

// Moves only clear the flag, so any number of them between two queries costs a single sort.
void SceneTree::sort_group(GroupMembers& g) {
    if (g.sorted) return;
    std::sort(g.nodes.begin(), g.nodes.end(), is_before);
    for (size_t i = 0; i < g.nodes.size(); ++i) entry_for(g.nodes[i], &g)->slot = i;
    g.sorted = true;
}

// Returns a copy, so the caller may add or remove members while going through it. Asking for an
// unknown name does not create the group.
std::vector<Node*> SceneTree::get_nodes_in_group(const std::string& name) {
    const auto it = groups.find(name);
    if (it == groups.end()) return {};
    sort_group(*it->second);
    return it->second->nodes;
}

Node* SceneTree::get_first_node_in_group(const std::string& name) {
    const auto it = groups.find(name);
    if (it == groups.end() || it->second->nodes.empty()) return nullptr;
    sort_group(*it->second);
    return it->second->nodes.front();
}

bool SceneTree::has_group(const std::string& name) const {
    const auto it = groups.find(name);
    return it != groups.end() && !it->second->nodes.empty();
}

size_t SceneTree::get_node_count_in_group(const std::string& name) const {
    const auto it = groups.find(name);
    return it == groups.end() ? 0 : it->second->nodes.size();
}

void SceneTree::call_groupv(const std::string& name, const std::string& method, const Array& args, int flags) {
    // Handles, because a method called on one member may free another one further down the list;
    // its handle then gives null and it is passed over.
    std::vector<Handle<Node>> members;
    for (Node* n : get_nodes_in_group(name)) members.emplace_back(n);
    for (const Handle<Node>& h : members) {
        Node* n = h.get();
        if (!n) continue;
        if (flags & GROUP_CALL_REALTIME) {
            if (n->has_method(method)) n->callv(method, args);
            continue;
        }
        // bound to the member's life: a member freed before the flush is never called
        MessageQueue::get().push(Callable(n, [n, method](const Array& a) {
                                     if (n->has_method(method)) n->callv(method, a);
                                 }),
                                 args);
    }
}

void SceneTree::set_group(const std::string& name, const std::string& member, const Variant& value) {
    for (Node* n : get_nodes_in_group(name))
        if (n->has_member(member)) n->set(member, value);
}

// ---- deletion and scene changes

void SceneTree::queue_delete(Node* n) { free_queue.push_back(n->get_instance_id()); }

// Each round swaps the queue into a batch, so ids queued meanwhile go to the next round and do not
// disturb the loop. An id queued twice finds nothing the second time.
void SceneTree::flush_frees() {
    // exit handlers may queue more frees: keep going until none is left
    while (!free_queue.empty()) {
        std::vector<ObjectID> batch;
        batch.swap(free_queue);
        for (ObjectID id : batch) {
            Node* n = static_cast<Node*>(ObjectDB::get(id));
            if (!n) continue;
            if (n->parent) n->parent->remove_child(n);
            // Looked up again because leaving the tree can run code that deletes the node itself.
            if (ObjectDB::get(id)) delete n;
        }
    }
}

// Loads the scene at once so that the caller learns of a failure right away, but leaves instancing
// to the end of the frame. The last request of a frame wins, and a built scene still waiting is
// deleted, since the tree owns it.
bool SceneTree::change_scene(const std::string& name) {
    if (!load_scene(name)) return false;
    if (pending_change.node) delete pending_change.node;
    pending_change = {true, name, nullptr};
    return true;
}

void SceneTree::change_scene_to_node(Node* scene) {
    // Passing the same scene twice must not delete it, hence the comparison.
    if (pending_change.node && pending_change.node != scene) delete pending_change.node;
    pending_change = {true, "", scene};
}

bool SceneTree::reload_current_scene() {
    Node* scene = current_scene.get();
    if (!scene || scene->get_scene_file_path().empty()) {
        console::error("reload_current_scene: the current scene has no scene file");
        return false;
    }
    return change_scene(scene->get_scene_file_path());
}

void SceneTree::apply_scene_change() {
    if (!pending_change.active) return;
    // Emptied before anything is instanced, so that a change asked for by the incoming scene is
    // kept for the next frame's end instead of being wiped out here.
    PendingChange change = std::exchange(pending_change, PendingChange());
    Node* next = change.node;
    if (!next) {
        next = instantiate_scene(change.name);
        if (!next) return;  // the loader said why; the current scene stays
        if (next->get_scene_file_path().empty()) next->set_scene_file_path(change.name);
    }
    // The old scene is gone before the new one enters, so the two are not in the tree together.
    // Instancing came earlier, because a failure there must leave the old scene untouched.
    if (Node* old = current_scene.get()) {
        if (old->parent) old->parent->remove_child(old);
        delete old;
    }
    // Set before add_child, so nodes that ask for the current scene while entering already find
    // the new one.
    current_scene = next;
    root->add_child(next);
}

// Only records the wish: step() does not look at the flag, so the running frame still goes through
// to its end.
void SceneTree::quit(int code) {
    quitting = true;
    exit_code = code;
}

// ---- timers and tweens

std::shared_ptr<SceneTreeTimer> SceneTree::create_timer(double seconds, bool process_always, bool physics) {
    auto t = std::make_shared<SceneTreeTimer>();
    t->time_left = seconds;
    t->process_always = process_always;
    t->physics = physics;
    timers.push_back(t);
    return t;
}

std::shared_ptr<Tween> SceneTree::create_tween() {
    auto t = std::make_shared<Tween>();
    add_tween(t);
    return t;
}

void SceneTree::add_tween(const std::shared_ptr<Tween>& tween) { tweens.push_back(tween); }

void SceneTree::process_timers(double dt, bool physics) {
    // a copy: a timeout may make new timers, which start counting next time
    const std::vector<std::shared_ptr<SceneTreeTimer>> now = timers;
    for (const auto& t : now) {
        // A timer belongs to one clock, frame or physics. Both clocks come through here, and
        // without this test it would count twice.
        if (t->physics != physics || t->done) continue;
        if (paused && !t->process_always) continue;
        if (!t->advance(dt)) continue;
        t->emit_signal("timeout");
        // The handle is taken out of the timer before use, so neither a later pass nor the
        // destructor can resume or destroy the same coroutine again.
        if (std::coroutine_handle<> h = std::exchange(t->waiter, nullptr)) {
            if (wait_owner_present(t->waiter_node))
                h.resume();
            else
                h.destroy();
        }
    }
    timers.erase(std::remove_if(timers.begin(), timers.end(), [](const auto& t) { return t->done; }),
                 timers.end());
}

// Tweens of the other clock are not advanced, as the clock is tested first. The raw pointers in
// `finished` stay valid because the copy `now` shares ownership until the function returns. A
// tween that became invalid is dropped here too, whichever clock it follows.
void SceneTree::process_tweens(double dt, bool physics) {
    const std::vector<std::shared_ptr<Tween>> now = tweens;
    std::vector<Tween*> finished;
    for (const auto& t : now)
        if (t->processes_in_physics() == physics && !t->advance(dt, paused)) finished.push_back(t.get());
    tweens.erase(std::remove_if(tweens.begin(), tweens.end(),
                                [&](const auto& t) {
                                    return !t->is_valid() ||
                                           std::find(finished.begin(), finished.end(), t.get()) != finished.end();
                                }),
                 tweens.end());
}

// ---- waits

void SceneTree::wait_next_frame(std::coroutine_handle<> h, ObjectID node) { frame_waiters.push_back({h, node}); }

void SceneTree::wait_next_physics_frame(std::coroutine_handle<> h, ObjectID node) {
    physics_waiters.push_back({h, node});
}

// The waiting coroutine rides on an ordinary timer, so process_timers resumes it right after the
// timeout signal.
void SceneTree::wait_time(std::coroutine_handle<> h, ObjectID node, double seconds, bool process_always,
                          bool physics) {
    auto t = create_timer(seconds, process_always, physics);
    t->waiter = h;
    t->waiter_node = node;
}

void SceneTree::add_signal_wait(const std::shared_ptr<SignalWait>& wait) { signal_waits.push_back(wait); }

// Uses up each handle exactly once. Where the owner is gone the coroutine frame is destroyed: its
// locals are cleaned up, but the code after the wait does not run.
void SceneTree::resume_waiters(std::vector<Waiter>& list) {
    std::vector<Waiter> due;
    due.swap(list);  // waits made while resuming belong to the next frame
    for (const Waiter& w : due) {
        if (wait_owner_present(w.node))
            w.handle.resume();
        else
            w.handle.destroy();
    }
}

// A wait whose emitter is gone could not be woken any more, and one whose node is gone must not
// be. Both are ended here instead of being held until the tree dies.
void SceneTree::drop_dead_waits() {
    signal_waits.erase(std::remove_if(signal_waits.begin(), signal_waits.end(),
                                      [](const std::shared_ptr<SignalWait>& w) {
                                          if (w->finished) return true;
                                          if (wait_owner_present(w->node) && ObjectDB::get(w->emitter)) return false;
                                          w->finished = true;
                                          w->handle.destroy();
                                          return true;
                                      }),
                       signal_waits.end());
}

// ---- servers

void SceneTree::add_server(TreeServer* server) {
    // A server listed twice would be stepped twice per frame.
    if (std::find(servers.begin(), servers.end(), server) == servers.end()) servers.push_back(server);
}

void SceneTree::remove_server(TreeServer* server) {
    servers.erase(std::remove(servers.begin(), servers.end(), server), servers.end());
}

// ---- the frame

std::vector<SceneTree::OrderedNode> SceneTree::ordered_snapshot() {
    refresh_order();
    return ordered;
}

namespace {
// Null for a node that was freed, and also for one that is alive but outside this tree. The cast
// relies on the id having been taken from a Node.
Node* live_node(ObjectID id, const SceneTree* tree) {
    Node* n = static_cast<Node*>(ObjectDB::get(id));
    return n && n->get_tree() == tree ? n : nullptr;
}

// Whether the class of `n` overrides a handler, as its class registered it: the walks then never
// visit a node whose handler would do nothing (most nodes: shapes, sprites, holders). A node of
// a class written without GCLASS shares its parent class's record, so it is visited in any case.
bool overrides(const Node* n, FrameHandler handler) {
    const ClassInfo& info = n->get_class_info();
    return (info.handlers & handler) != 0 || !info.type || typeid(*n) != *info.type;
}

}  // namespace

// Pausing plays no part here. The lists are not told when the pause state changes, so the walks
// ask can_process() for each node instead.
bool SceneTree::takes_part(const Node* n, PassKind k) {
    switch (k) {
    case INTERNAL_FRAME: return n->internal_process_on;
    case INTERNAL_PHYSICS: return n->internal_physics_on;
    case HANDLER_FRAME: return n->process_on && overrides(n, PROCESS_HANDLER);
    case HANDLER_PHYSICS: return n->physics_on && overrides(n, PHYSICS_PROCESS_HANDLER);
    default: return false;
    }
}

// Stores the node's present token, so any raising of the token has to come first. A node listed
// under token 4 and then moved has token 5: the old entry is void without anyone searching for it,
// and the new one counts.
void SceneTree::list_for_passes(Node* n) {
    for (int k = 0; k < PASS_KINDS; ++k)
        if (takes_part(n, PassKind(k))) passes[k].arriving.push_back({n, n->get_instance_id(), n->pass_token});
}

const std::vector<SceneTree::OrderedNode>& SceneTree::pass_nodes(PassKind k) {
    PassList& p = passes[k];
    // The id lookup comes first: for a freed node it does not give back the listed pointer, and
    // the test stops before reading from the node.
    auto gone = [this](const OrderedNode& o) {
        const Node* n = static_cast<const Node*>(ObjectDB::get(o.id));
        return n != o.node || n->tree != this || n->pass_token != o.token;
    };
    // Void entries must go before the merge below. Its comparison reads the nodes themselves, and
    // a moved node's old entry would break the order inplace_merge depends on.
    if (p.stale) {
        std::erase_if(p.nodes, gone);
        p.stale = false;
    }
    if (!p.arriving.empty()) {
        std::erase_if(p.arriving, gone);
        auto in_order = [](const OrderedNode& a, const OrderedNode& b) { return is_before(a.node, b.node); };
        std::sort(p.arriving.begin(), p.arriving.end(), in_order);
        const size_t before = p.nodes.size();
        p.nodes.insert(p.nodes.end(), p.arriving.begin(), p.arriving.end());
        // Only the arrivals are sorted, then merged into a list already in order. With A, C, F
        // listed and D, B arriving, the arrivals become B, D and the result is A, B, C, D, F.
        std::inplace_merge(p.nodes.begin(), p.nodes.begin() + long(before), p.nodes.end(), in_order);
        p.arriving.clear();
    }
    return p.nodes;
}

// A node is freed only after it leaves the tree: while none has left since the snapshot, every
// node of it is alive and here without looking it up (the frame walks thousands each step).
bool SceneTree::still_here(const OrderedNode& o, uint64_t exits_then) const {
    return exits == exits_then || live_node(o.id, this);
}

void SceneTree::dispatch_input() {
    Input& input = Input::get();
    // What the handlers queue meanwhile (the action a touch button holds) is heard in the same
    // frame; handlers that keep queuing are cut off after a few rounds, the rest waits a frame.
    for (int round = 0; round < MAX_INPUT_ROUNDS; ++round) {
        const std::vector<std::shared_ptr<InputEvent>> events = input.take_events();
        if (events.empty()) break;
        for (const std::shared_ptr<InputEvent>& event : events)
            if (event) dispatch_event(*event);
    }
    input_handled = false;
}

// Offers the event in three stages: _input, then the servers, then _unhandled_input. Each node is
// looked up again just before its call, since an earlier handler may have freed it or taken it out
// of the tree.
void SceneTree::dispatch_event(const InputEvent& event) {
    Input::get().parse_event(event);
    input_handled = false;
    // the deepest, last node hears an event first, as on screen the topmost thing would
    const std::vector<OrderedNode> order = ordered_snapshot();
    for (auto it = order.rbegin(); it != order.rend() && !input_handled; ++it)
        if (Node* n = live_node(it->id, this); n && n->input_on && n->can_process()) n->_input(event);
    if (input_handled) return;
    // Every server hears the event, even after one has taken it; only the _unhandled_input stage
    // is then skipped.
    for (TreeServer* s : std::vector<TreeServer*>(servers))
        if (s->gui_input(event)) input_handled = true;
    for (auto it = order.rbegin(); it != order.rend() && !input_handled; ++it)
        if (Node* n = live_node(it->id, this); n && n->unhandled_input_on && n->can_process())
            n->_unhandled_input(event);
}

// Signals from the servers' last step go out before the handlers, and the servers step after them,
// so what handlers change counts in this same step. Frees are flushed before the next step begins.
void SceneTree::physics_step(double dt) {
    ++physics_frame;
    Input& input = Input::get();
    input.begin_physics_step(physics_frame);
    input.set_in_physics(true);
    // a paused tree holds the world still: no step, and what the last step found waits for resume
    if (!paused)
        for (TreeServer* s : std::vector<TreeServer*>(servers)) s->flush_signals();
    emit_signal("physics_frame");
    resume_waiters(physics_waiters);
    internal_pass(dt, true);
    handler_pass(dt, true);
    process_timers(dt, true);
    process_tweens(dt, true);
    // Tested again because a handler of this very step may have paused the tree.
    if (!paused)
        for (TreeServer* s : std::vector<TreeServer*>(servers)) s->physics_step(dt);
    input.set_in_physics(false);
    flush_deferred_and_frees();
}

// Coroutines waiting for the frame run ahead of the node passes, so nodes they add are already
// part of this frame's walks.
void SceneTree::process_frame(double dt) {
    emit_signal("process_frame");
    resume_waiters(frame_waiters);
    internal_pass(dt, false);
    handler_pass(dt, false);
    process_timers(dt, false);
    process_tweens(dt, false);
}

// Every timer, animation player and frame player of a step advances before the first handler of
// that step sees it, so a timeout or an animation's signal comes ahead of every handler. Each
// pass walks the nodes as they stand when it begins.
void SceneTree::internal_pass(double dt, bool physics) {
    const uint64_t exits_then = exits;
    const std::vector<OrderedNode> walk = pass_nodes(physics ? INTERNAL_PHYSICS : INTERNAL_FRAME);
    for (const OrderedNode& o : walk) {
        Node* n = o.node;
        // The order of the tests matters: still_here must pass before `n` is read, as the node may
        // have been freed during this walk. The flag is read again because an earlier handler may
        // have switched this node off since the list was taken.
        if (!still_here(o, exits_then) || !(physics ? n->internal_physics_on : n->internal_process_on) ||
            !n->can_process())
            continue;
        if (physics)
            n->_internal_physics_process(dt);
        else
            n->_internal_process(dt);
    }
}

// Works like internal_pass, for the handlers that classes override. A node that switches its
// handler on during the walk is not in the copy and waits for the next pass of this kind.
void SceneTree::handler_pass(double dt, bool physics) {
    const uint64_t exits_then = exits;
    const std::vector<OrderedNode> walk = pass_nodes(physics ? HANDLER_PHYSICS : HANDLER_FRAME);
    for (const OrderedNode& o : walk) {
        Node* n = o.node;
        if (!still_here(o, exits_then) || !(physics ? n->physics_on : n->process_on) || !n->can_process())
            continue;
        if (physics)
            n->_physics_process(dt);
        else
            n->_process(dt);
    }
}

// Calls go first, so a node that a deferred call queues for deletion is freed in the same flush.
// Calls queued by the frees themselves wait for the next one.
void SceneTree::flush_deferred_and_frees() {
    MessageQueue::get().flush();
    flush_frees();
}

// Waits are checked last, so those belonging to nodes just freed, or to the scene just replaced,
// end in this same frame.
void SceneTree::end_of_frame() {
    flush_deferred_and_frees();
    apply_scene_change();
    drop_dead_waits();
}

void SceneTree::step(double dt) {
    // Physics steps keep their fixed length whatever the scale; only their number changes. At a
    // scale of 0.5 and 60 frames a second, a step comes every second frame.
    dt *= time_scale;
    ++frame;
    time += dt;
    Input::get().begin_frame(frame);
    dispatch_input();
    physics_accumulator += dt;
    // A frame of 0.05 s runs three steps. One of 0.5 s has thirty due but runs eight, and the
    // remaining 0.37 s or so is dropped below instead of burdening the next frames.
    for (int i = 0; i < MAX_PHYSICS_STEPS && physics_accumulator + STEP_EPSILON >= PHYSICS_DT; ++i) {
        physics_accumulator -= PHYSICS_DT;
        physics_step(PHYSICS_DT);
    }
    if (physics_accumulator > PHYSICS_DT) physics_accumulator = 0.0;  // too far behind: let it go
    // A step let through by STEP_EPSILON can leave the accumulator a hair below zero.
    if (physics_accumulator < 0.0) physics_accumulator = 0.0;
    process_frame(dt);
    end_of_frame();
    for (TreeServer* s : std::vector<TreeServer*>(servers)) s->frame_end(dt);
}

// ---- project

bool SceneTree::load_project(const std::string& project_file) {
    std::ifstream in(project_file);
    if (!in) {
        console::error(project_file + ": cannot open the project file");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The flags make the parser accept comments and return a discarded value on bad syntax instead
    // of throwing.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false, true);
    if (doc.is_discarded() || !doc.is_object()) {
        console::error(project_file + ": not a JSON object");
        return false;
    }
    project_settings = json_to_variant(doc).as_dictionary();
    first_scene = doc.value("first_scene", std::string());
    const nlohmann::json services = doc.value("services", nlohmann::json::array());
    if (!services.is_array()) {
        console::error(project_file + ": \"services\" must be a list of [name, class or scene]");
        return false;
    }
    // A bad entry is reported and skipped; the remaining services are still made and the project
    // counts as loaded.
    for (const nlohmann::json& entry : services) {
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || !entry[1].is_string()) {
            console::error(project_file + ": a service must be [name, class or scene]: " + entry.dump());
            continue;
        }
        const std::string key = entry[0], what = entry[1];
        Node* service = nullptr;
        // A registered class wins over a scene of the same name. A class that is not a Node is
        // deleted again and reported below.
        if (ClassDB::exists(what)) {
            Object* obj = ClassDB::create(what);
            service = dynamic_cast<Node*>(obj);
            if (!service) delete obj;
        } else {
            service = instantiate_scene(what);
        }
        if (!service) {
            console::error(project_file + ": service \"" + key + "\": cannot make \"" + what + "\"");
            continue;
        }
        // Named before it is added, so code that runs on entering the tree already sees the key.
        // Services listed earlier are under the root by then, later ones are not.
        service->set_name(key);
        root->add_child(service);
    }
    return true;
}

}  // namespace engine

/*
 * Builds the scene tree out of plain pointers: a parent owns its children and finds them by order
 * in a vector and by name in a map, and both must change together. A node linked under a parent
 * that is in a tree first enters with its subtree from the top down, then readies from the bottom
 * up. Leaving runs children first and ends with the unlinking. Handlers and signals run in the
 * middle of these walks and may free or move nodes, so the walks look the node up again by its id.
 * Groups, process modes and pass switches are kept on the node and passed on to the SceneTree
 * while it has one.
 */
#include "engine/scene/node.h"

#include <algorithm>

#include "engine/core/console.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/tween.h"

namespace engine {

REGISTER_CLASS(Node, "Node")

void Node::bind(Binder<Node>& b) {
    b.property("name", &Node::get_name, &Node::set_name, Variant());
    // The modes run from 0 to 4, so the count given here is 5; a mode added after DISABLED has to
    // raise it.
    b.enum_property("process_mode", [](const Node* n) { return static_cast<int>(n->process_mode); },
                    [](Node* n, int m) { n->set_process_mode(static_cast<ProcessMode>(m)); }, Variant(),
                    PROCESS_MODE_DISABLED + 1);
    // A second, textual view of the same process_mode field: setting either property changes what
    // the other one reads.
    b.property("pause_mode", &Node::get_pause_mode, &Node::set_pause_mode, Variant());
    BIND_METHOD(b, get_name);
    BIND_METHOD(b, set_name);
    BIND_METHOD(b, get_parent);
    BIND_METHOD(b, get_child);
    BIND_METHOD(b, get_child_count);
    BIND_METHOD(b, get_index);
    BIND_METHOD(b, add_child);
    BIND_METHOD(b, remove_child);
    BIND_METHOD(b, queue_free);
    BIND_METHOD(b, is_queued_for_deletion);
    BIND_METHOD(b, is_inside_tree);
    BIND_METHOD(b, add_to_group);
    BIND_METHOD(b, remove_from_group);
    BIND_METHOD(b, is_in_group);
    BIND_METHOD(b, has_node);
    BIND_METHOD(b, get_node_or_null);
    BIND_METHOD(b, can_process);
    BIND_METHOD(b, get_owner);
    b.method("get_node", &Node::get_node);
    BIND_SIGNAL(b, ready);
    BIND_SIGNAL(b, tree_entered);
    BIND_SIGNAL(b, tree_exiting);
    BIND_SIGNAL(b, tree_exited);
    BIND_SIGNAL(b, child_entered_tree);
    BIND_SIGNAL(b, child_exiting_tree);
    BIND_SIGNAL(b, renamed);
}

Node::Node() = default;

Node::~Node() {
    if (parent) parent->remove_child(this);
    // children first leave nothing behind: they are out of the tree already
    while (!children.empty()) {
        // The child is unhooked before the delete. Otherwise its own destructor would call
        // remove_child on this half-destroyed node and change the vector being emptied.
        Node* c = children.back();
        children.pop_back();
        c->parent = nullptr;
        delete c;
    }
}

// ---- names and paths

namespace {

// Replaces the characters that have a meaning in paths, so a name is one path step: "Gun/Tip:2"
// becomes "Gun_Tip_2".
std::string clean_name(const std::string& n) {
    std::string out = n;
    for (char& c : out)
        if (c == '/' || c == ':' || c == '.' || c == '%' || c == '"') c = '_';
    return out;
}

// A '*' tries the rest of the pattern on each tail of the text, the empty one included: "a*c" on
// "abbc" tries "bbc", "bc", then "c", which fits. '?' takes exactly one character, and the whole
// text has to be used up.
bool wildcard_match(const char* pat, const char* s) {
    for (; *pat; ++pat, ++s) {
        if (*pat == '*') {
            for (const char* t = s;; ++t) {
                if (wildcard_match(pat + 1, t)) return true;
                if (!*t) return false;
            }
        }
        if (!*s || (*pat != '?' && *pat != *s)) return false;
    }
    return !*s;
}

}  // namespace

Node* Node::child_named(const std::string& n) const {
    const auto it = child_index.find(n);
    return it == child_index.end() ? nullptr : it->second;
}

// Scenes add thousands of unnamed siblings (bullets, effects), so the suffix search resumes where
// the last one for the same base stopped instead of starting at 2 each time.
std::string Node::unique_child_name(const std::string& wanted, const Node* child) {
    // A node without a name takes its class name as the base, so an entry in child_index never has
    // an empty key from here.
    const std::string base = wanted.empty() ? child->get_class_info().cpp_name : wanted;
    const Node* clash = child_named(base);
    if (!clash || clash == child) return base;
    // The suffix after the one handed out last is tried first: a stream of same-named children
    // (bullets) costs one look-up each.
    int& next = next_suffix.try_emplace(base, 2).first->second;
    for (;; ++next) {
        std::string candidate = "@" + base + "@" + std::to_string(next);
        const Node* c = child_named(candidate);
        if (!c || c == child) {
            // Steps past the suffix being handed out. Three children named "Bullet" become
            // "Bullet", "@Bullet@2" and "@Bullet@3"; the counter does not go back when one of them
            // leaves.
            ++next;
            return candidate;
        }
    }
}

// Without a parent there are no siblings to clash with, so the name is only cleaned, and no signal
// is sent; add_child settles uniqueness later.
void Node::set_name(const std::string& new_name) {
    const std::string cleaned = clean_name(new_name);
    if (!parent) {
        name = cleaned;
        return;
    }
    // Has to happen while name still holds the old key. After the assignment the stale entry would
    // keep leading look-ups to this node.
    parent->child_index.erase(name);
    name = parent->unique_child_name(cleaned, this);
    parent->child_index[name] = this;
    emit_signal("renamed");
}

NodePath Node::get_path() const {
    std::vector<const Node*> chain;
    for (const Node* n = this; n; n = n->parent) chain.push_back(n);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += "/" + (*it)->name;
    // Outside a tree the path loses its leading slash, "/Main/Player" becoming "Main/Player", so
    // it does not pass for an absolute one.
    if (!is_inside_tree()) path = path.substr(1);
    return NodePath(path);
}

// Climbs to the nearest shared ancestor, then goes down by names. From /root/Main/Player to
// /root/Main/Enemy/Gun the shared node is Main: one step up, then Enemy and Gun, giving
// "../Enemy/Gun". The node itself gives ".", and nodes without a shared ancestor give an empty
// path.
NodePath Node::get_path_to(const Node* node) const {
    if (!node) return NodePath();
    std::vector<const Node*> mine, theirs;
    for (const Node* n = this; n; n = n->parent) mine.push_back(n);
    for (const Node* n = node; n; n = n->parent) theirs.push_back(n);
    const Node* common = nullptr;
    // The chain runs from this node upwards, so the first hit is the deepest shared ancestor and
    // the path the shortest.
    for (const Node* n : mine)
        if (std::find(theirs.begin(), theirs.end(), n) != theirs.end()) {
            common = n;
            break;
        }
    if (!common) return NodePath();
    std::string path;
    for (const Node* n = this; n != common; n = n->parent) path += path.empty() ? ".." : "/..";
    std::vector<std::string> down;
    for (const Node* n = node; n != common; n = n->parent) down.push_back(n->name);
    for (auto it = down.rbegin(); it != down.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
    return NodePath(path.empty() ? "." : path);
}

// A relative path starts at this node, and one without names returns the node itself. Steps go
// through child_index by exact name, so a clash suffix is part of what has to be asked for.
Node* Node::get_node_or_null(const NodePath& path) const {
    const Node* at = this;
    if (path.is_absolute()) {
        if (!tree) return nullptr;
        at = nullptr;
        const auto& names = path.get_names();
        if (names.empty()) return nullptr;
        Node* root = tree->get_root();
        // An absolute path names the root as its first step, so the walk below begins at the
        // second name. Climbing above the root makes the pointer null and ends the loop.
        if (names[0] != root->name) return nullptr;
        at = root;
        for (size_t i = 1; i < names.size() && at; ++i)
            at = names[i] == ".." ? at->parent : (names[i] == "." ? at : at->child_named(names[i]));
        return const_cast<Node*>(at);
    }
    for (const std::string& n : path.get_names()) {
        if (n == ".")
            continue;
        else if (n == "..")
            at = at->parent;
        else
            at = at->child_named(n);
        if (!at) return nullptr;
    }
    return const_cast<Node*>(at);
}

Node* Node::get_node(const NodePath& path) const {
    Node* n = get_node_or_null(path);
    if (!n) console::error("node not found: \"" + path.to_string() + "\" (from \"" + get_path().to_string() + "\")");
    return n;
}

// Tries the direct children before going into any of them, so a match on this level wins over a
// deeper one under an earlier child. The node itself is not tested.
Node* Node::find_child(const std::string& pattern, bool recursive) const {
    for (Node* c : children)
        if (wildcard_match(pattern.c_str(), c->name.c_str())) return c;
    if (recursive)
        for (Node* c : children)
            if (Node* found = c->find_child(pattern, true)) return found;
    return nullptr;
}

// ---- hierarchy

Node* Node::get_child(int64_t index) const {
    const int64_t n = get_child_count();
    // With 3 children, -1 becomes 2, the last one; -4 becomes -1 and gives null.
    if (index < 0) index += n;
    if (index < 0 || index >= n) return nullptr;
    return children[static_cast<size_t>(index)];
}

int64_t Node::get_index() const { return parent ? int64_t(index_in_parent) : -1; }

void Node::add_child(Node* child) {
    if (!child) {
        console::error("add_child: no node given to " + name);
        return;
    }
    if (child->parent) {
        console::error("add_child: " + child->name + " already has a parent (" + child->parent->name + ")");
        return;
    }
    // A cycle would make the walks along the parent pointers endless and leave the nodes owning
    // each other.
    if (child == this || child->is_ancestor_of(this)) {
        console::error("add_child: " + child->name + " cannot become a child of its own subtree");
        return;
    }
    // The name is made unique before it becomes a key, or the new entry would replace a sibling's
    // in the map.
    child->name = unique_child_name(child->name, child);
    child_index[child->name] = child;
    child->index_in_parent = children.size();
    children.push_back(child);
    child->parent = this;
    // The links are complete by now, so the handlers called from here can use the child's parent,
    // path and index. The whole subtree has entered before the first _ready in it runs.
    if (tree) {
        tree->structure_changed();
        child->propagate_enter(tree);
        emit_signal("child_entered_tree", child);
        child->propagate_ready();
    }
}

void Node::add_sibling(Node* sibling) {
    if (!parent) {
        console::error("add_sibling: " + name + " has no parent");
        return;
    }
    Node* p = parent;
    // The slot is read before the add, since handlers run in between. With this node at 1 of 3,
    // the sibling is appended at 3 and then moved to 2.
    const int64_t at = get_index() + 1;
    p->add_child(sibling);
    if (sibling && sibling->parent == p) p->move_child(sibling, at);
}

void Node::remove_child(Node* child) {
    if (!child || child->parent != this) {
        console::error("remove_child: " + (child ? child->name : std::string("null")) + " is not a child of " + name);
        return;
    }
    // The child is still linked while the signal and the exit handlers run, so paths and parents
    // work in them; only detach_child cuts the links.
    if (tree) {
        emit_signal("child_exiting_tree", child);
        child->propagate_exit();
        tree->structure_changed();
    }
    detach_child(child);
    if (ObjectDB::get(child->get_instance_id())) child->emit_signal("tree_exited");
}

void Node::detach_child(Node* child) {
    children.erase(children.begin() + long(child->index_in_parent));
    // Closes the gap in the stored positions. The cost grows with the siblings behind the child,
    // so taking the last one is cheapest.
    for (size_t i = child->index_in_parent; i < children.size(); ++i) children[i]->index_in_parent = i;
    child_index.erase(child->name);
    child->parent = nullptr;
}

void Node::reparent(Node* new_parent, bool keep_global) {
    if (!new_parent || new_parent == parent) return;
    // Has to be read under the old parent, whose transform is part of the global one. The node
    // then really leaves and enters, so its exit and enter handlers run again, but _ready does not
    // unless it was requested.
    const Variant state = keep_global ? save_global_state() : Variant();
    if (parent) parent->remove_child(this);
    new_parent->add_child(this);
    if (keep_global && !state.is_nil()) restore_global_state(state);
}

void Node::move_child(Node* child, int64_t to_index) {
    if (!child || child->parent != this) return;
    const int64_t n = get_child_count();
    if (to_index < 0) to_index += n;
    // The child is in the list, so n is at least 1 and the range is valid. The index counts after
    // the child is taken out: in A, B, C, moving A to 2 gives B, C, A.
    to_index = std::clamp<int64_t>(to_index, 0, n - 1);
    const size_t from = child->index_in_parent, to = size_t(to_index);
    if (from == to) return;
    children.erase(children.begin() + long(from));
    children.insert(children.begin() + long(to), child);
    // Only the positions between the two slots have shifted; the others keep their numbers.
    for (size_t i = std::min(from, to); i <= std::max(from, to); ++i) children[i]->index_in_parent = i;
    if (tree) {
        tree->structure_changed();
        tree->subtree_moved(child);
    }
}

// Starts at the node's parent, so a node is not its own ancestor; null gives false.
bool Node::is_ancestor_of(const Node* node) const {
    for (const Node* n = node ? node->parent : nullptr; n; n = n->parent)
        if (n == this) return true;
    return false;
}

// ---- tree

void Node::propagate_enter(SceneTree* t) {
    tree = t;
    // Reads the parent's effective mode, so it depends on parents entering before their children.
    effective_mode = resolved_mode();
    t->node_entered(this);
    _enter_tree();
    const ObjectID self = get_instance_id();
    emit_signal("tree_entered");
    // A handler may have freed this node or taken it out of the tree; the id tells without
    // touching the object.
    if (!ObjectDB::get(self) || tree != t) return;
    // a copy: an enter handler may add children, which then enter on their own
    const std::vector<Node*> kids = children;
    // A child that a handler added has entered through its own add_child and has its tree set, so
    // it is passed over here.
    for (Node* c : kids)
        if (c->parent == this && !c->tree) c->propagate_enter(t);
}

void Node::propagate_ready() {
    const ObjectID self = get_instance_id();
    const std::vector<Node*> kids = children;
    for (Node* c : kids) {
        if (!ObjectDB::get(self)) return;
        if (c->parent == this) c->propagate_ready();
    }
    // Also stops a second run for a child that its own add_child made ready during the enter pass,
    // and for a node that comes back to the tree.
    if (!ObjectDB::get(self) || !tree || ready_done) return;
    // Set before the handler, so that a pass reaching this node again from inside _ready skips it,
    // and a request_ready made there stays in force.
    ready_done = true;
    _ready();
    if (ObjectDB::get(self)) emit_signal("ready");
}

// Runs in the reverse order of entering: last child first, and children before their parent.
void Node::propagate_exit() {
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->tree) (*it)->propagate_exit();
    const ObjectID self = get_instance_id();
    _exit_tree();
    if (!ObjectDB::get(self)) return;
    emit_signal("tree_exiting");
    if (tree) tree->node_exited(this);
    // Cleared last, so that _exit_tree and the tree_exiting handlers can still reach the tree.
    tree = nullptr;
}

void Node::queue_free() {
    if (queued_free) return;
    SceneTree* t = tree ? tree : SceneTree::current();
    if (!t) {
        console::error("queue_free: no tree to free " + name + " at the end of the frame");
        return;
    }
    // Set only once a tree has been found, so a call that failed for want of one can be repeated.
    queued_free = true;
    t->queue_delete(this);
}

// The tween is returned even without a tree, so a caller can set it up without a null test.
std::shared_ptr<Tween> Node::create_tween() {
    SceneTree* t = tree ? tree : SceneTree::current();
    auto tween = std::make_shared<Tween>();
    tween->bind_node(this);
    if (t)
        t->add_tween(tween);
    else
        console::error("create_tween: " + name + " has no tree; the tween will not run");
    return tween;
}

// ---- groups

void Node::add_to_group(const std::string& group) {
    // Keeps each group name at most once in the list, which lets remove_from_group stop at its
    // first hit.
    if (is_in_group(group)) return;
    groups.push_back({group, nullptr, 0});
    // Passes the stored entry itself, not a copy, since its members and slot fields hold the
    // node's place in the tree's list.
    if (tree) tree->node_entered_group(this, groups.back());
}

void Node::remove_from_group(const std::string& group) {
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        if (it->name != group) continue;
        // Told before the erase, while the entry still says where the node is listed.
        if (tree) tree->node_left_group(this, *it);
        groups.erase(it);
        return;
    }
}

bool Node::is_in_group(const std::string& group) const {
    return std::any_of(groups.begin(), groups.end(), [&](const GroupEntry& g) { return g.name == group; });
}

std::vector<std::string> Node::get_groups() const {
    std::vector<std::string> out;
    for (const GroupEntry& g : groups) out.push_back(g.name);
    return out;
}

// ---- processing

void Node::set_process_mode(ProcessMode m) {
    process_mode = m;
    // Outside a tree nothing is resolved; propagate_enter does it on the way in.
    if (tree) refresh_effective_mode();
}

Node::ProcessMode Node::resolved_mode() const {
    if (process_mode != PROCESS_MODE_INHERIT) return process_mode;
    // Takes the parent's resolved mode, not its setting, so one step is enough however long the
    // chain of inheriting nodes is.
    return parent ? parent->effective_mode : PROCESS_MODE_PAUSABLE;
}

// Stops at children with a mode of their own, since nothing below them depends on this node.
void Node::refresh_effective_mode() {
    effective_mode = resolved_mode();
    for (Node* c : children)
        if (c->tree && c->process_mode == PROCESS_MODE_INHERIT) c->refresh_effective_mode();
}

std::string Node::get_pause_mode() const {
    switch (process_mode) {
        case PROCESS_MODE_PAUSABLE: return "stop";
        case PROCESS_MODE_ALWAYS: return "process";
        case PROCESS_MODE_WHEN_PAUSED: return "when_paused";
        case PROCESS_MODE_DISABLED: return "disabled";
        default: return "inherit";
    }
}

// Takes two spellings for some modes, while the getter gives back one: "pausable" reads back as
// "stop" and "always" as "process". An unknown word leaves the mode as it was.
void Node::set_pause_mode(const std::string& mode) {
    if (mode == "inherit")
        set_process_mode(PROCESS_MODE_INHERIT);
    else if (mode == "stop" || mode == "pausable")
        set_process_mode(PROCESS_MODE_PAUSABLE);
    else if (mode == "process" || mode == "always")
        set_process_mode(PROCESS_MODE_ALWAYS);
    else if (mode == "when_paused")
        set_process_mode(PROCESS_MODE_WHEN_PAUSED);
    else if (mode == "disabled")
        set_process_mode(PROCESS_MODE_DISABLED);
    else
        console::error(name + ": unknown pause mode \"" + mode + "\" (inherit, stop or process)");
}

void Node::set_process(bool on) { switch_pass(process_on, on); }

void Node::set_physics_process(bool on) { switch_pass(physics_on, on); }

void Node::set_process_internal(bool on) { switch_pass(internal_process_on, on); }

void Node::set_physics_process_internal(bool on) { switch_pass(internal_physics_on, on); }

void Node::switch_pass(bool& flag, bool on) {
    flag = on;
    if (tree) tree->processing_changed(this);
}

bool Node::can_process() const {
    if (!tree) return false;
    switch (effective_mode) {
        case PROCESS_MODE_DISABLED: return false;
        case PROCESS_MODE_ALWAYS: return true;
        case PROCESS_MODE_WHEN_PAUSED: return tree->paused;
        // The effective mode is never INHERIT, so what is left here is PAUSABLE.
        default: return !tree->paused;
    }
}

void Node::print_tree() const { print_subtree(0); }

void Node::print_subtree(int depth) const {
    console::print(std::string(static_cast<size_t>(depth) * 2, ' ') + name);
    for (const Node* c : children) c->print_subtree(depth + 1);
}

}  // namespace engine

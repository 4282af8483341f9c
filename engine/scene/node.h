#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class InputEvent;
class SceneTree;
class Tween;
struct GroupMembers;

/// A node of the scene tree: a name, a parent, ordered children, groups and the frame handlers.
class Node : public Object {
    GCLASS(Node, Object)
public:
    /// Whether the node runs while the tree is paused.
    enum ProcessMode {
        PROCESS_MODE_INHERIT = 0,      // as the parent (the root: pausable)
        PROCESS_MODE_PAUSABLE = 1,     // "stop": halts while paused
        PROCESS_MODE_WHEN_PAUSED = 2,  // only while paused
        PROCESS_MODE_ALWAYS = 3,       // "process": runs while paused too
        PROCESS_MODE_DISABLED = 4,     // never runs
    };

    Node();
    /// Frees the children too; a node still in the tree leaves it first.
    ~Node() override;
    static void bind(Binder<Node>& b);

    // ---- handlers (override what the kind needs)
    virtual void _enter_tree() {}
    virtual void _exit_tree() {}
    virtual void _ready() {}
    virtual void _process(double delta) {}
    virtual void _physics_process(double delta) {}
    virtual void _input(const InputEvent& event) {}
    virtual void _unhandled_input(const InputEvent& event) {}

    // ---- names and paths
    const std::string& get_name() const { return name; }
    /// Renames; a clash with a sibling gets a suffix ("@Name@2").
    void set_name(const std::string& new_name);
    /// "/root/Main/Player" (or the path up to the topmost ancestor when outside the tree).
    NodePath get_path() const;
    /// The path from this node to `node` ("../Enemy").
    NodePath get_path_to(const Node* node) const;
    /// The node at `path` or nullptr, with a console line when missing.
    Node* get_node(const NodePath& path) const;
    /// The node at `path` or nullptr, silently.
    Node* get_node_or_null(const NodePath& path) const;
    template <class T>
    T* get_node_as(const NodePath& path) const {
        return dynamic_cast<T*>(get_node_or_null(path));
    }
    bool has_node(const NodePath& path) const { return get_node_or_null(path) != nullptr; }
    /// First descendant whose name matches `pattern` ('*' and '?' wildcards), depth first.
    Node* find_child(const std::string& pattern, bool recursive = true) const;

    // ---- hierarchy
    Node* get_parent() const { return parent; }
    const std::vector<Node*>& get_children() const { return children; }
    Node* get_child(int64_t index) const;  // negative counts from the end
    int64_t get_child_count() const { return static_cast<int64_t>(children.size()); }
    int64_t get_index() const;
    /// Takes ownership; in the tree, the subtree enters (parents first) and readies (children first).
    void add_child(Node* child);
    /// Adds as the sibling right after this node.
    void add_sibling(Node* sibling);
    /// Detaches without freeing: the caller owns the child again.
    void remove_child(Node* child);
    /// Moves under `new_parent`; a 2D node keeps its global transform when `keep_global`.
    void reparent(Node* new_parent, bool keep_global = true);
    void move_child(Node* child, int64_t to_index);
    bool is_ancestor_of(const Node* node) const;
    /// The node that owns this one in its scene (the scene's root for its nodes).
    Node* get_owner() const { return owner.get(); }
    void set_owner(Node* o) { owner = o; }
    /// The scene file this node was instanced from ("" when built in code).
    const std::string& get_scene_file_path() const { return scene_file_path; }
    void set_scene_file_path(const std::string& p) { scene_file_path = p; }

    // ---- tree
    bool is_inside_tree() const { return tree != nullptr; }
    SceneTree* get_tree() const { return tree; }
    bool is_node_ready() const { return ready_done; }
    /// Makes _ready run again the next time the node enters the tree.
    void request_ready() { ready_done = false; }
    /// Frees the node at the end of the frame (it stays in the tree until then). Twice is harmless.
    void queue_free();
    bool is_queued_for_deletion() const { return queued_free; }
    /// A tween bound to this node: it dies with the node and pauses with it.
    std::shared_ptr<Tween> create_tween();

    // ---- groups
    void add_to_group(const std::string& group);
    void remove_from_group(const std::string& group);
    bool is_in_group(const std::string& group) const;
    std::vector<std::string> get_groups() const;

    // ---- processing
    void set_process_mode(ProcessMode m);
    ProcessMode get_process_mode() const { return process_mode; }
    /// "inherit", "stop" or "process" (as scene files name the pause behaviour).
    std::string get_pause_mode() const;
    void set_pause_mode(const std::string& mode);
    /// Whether the handlers run now, given the tree's pause and the inherited mode.
    bool can_process() const;
    /// Handlers of the node itself can be switched off (all on by default).
    void set_process(bool on);
    void set_physics_process(bool on);
    void set_process_input(bool on) { input_on = on; }
    void set_process_unhandled_input(bool on) { unhandled_input_on = on; }
    bool is_processing() const { return process_on; }
    bool is_physics_processing() const { return physics_on; }
    /// Whether the engine's own work of the node (a timer's count, an animation's advance) runs
    /// in the internal pass of each frame or physics step, before any node's handler.
    bool is_processing_internal() const { return internal_process_on; }
    bool is_physics_processing_internal() const { return internal_physics_on; }

    /// Prints the subtree, one name per line, indented (debugging).
    void print_tree() const;

protected:
    /// Engine kinds tick here (timers, animation players, frame players, rays): each frame or
    /// physics step runs these for every node that switched them on, in tree order, before it runs
    /// any node's handler.
    virtual void _internal_process(double delta) {}
    virtual void _internal_physics_process(double delta) {}
    void set_process_internal(bool on);
    void set_physics_process_internal(bool on);
    /// Taken before and given back after a reparent that keeps the global transform.
    virtual Variant save_global_state() const { return Variant(); }
    virtual void restore_global_state(const Variant& state) {}

private:
    friend class SceneTree;
    struct GroupEntry {
        std::string name;
        GroupMembers* members = nullptr;  // set while in the tree
        size_t slot = 0;                  // index in members->nodes
    };

    std::string unique_child_name(const std::string& wanted, const Node* child);
    Node* child_named(const std::string& n) const;
    void propagate_enter(SceneTree* t);
    void propagate_ready();
    void propagate_exit();
    void detach_child(Node* child);
    /// Sets one of the handler or internal-pass switches; the tree's walks follow it.
    void switch_pass(bool& flag, bool on);
    void print_subtree(int depth) const;
    /// Resolves the inherited process mode here and below (the frame tests it for every node).
    void refresh_effective_mode();
    ProcessMode resolved_mode() const;

    std::string name;
    Node* parent = nullptr;
    std::vector<Node*> children;
    std::unordered_map<std::string, Node*> child_index;  // children by name
    std::unordered_map<std::string, int> next_suffix;    // where the next clash search starts
    Handle<Node> owner;
    std::string scene_file_path;
    SceneTree* tree = nullptr;
    std::vector<GroupEntry> groups;
    size_t index_in_parent = 0;
    uint32_t pass_token = 0;  // bumped when the node leaves the frame's pass lists or changes place in them
    ProcessMode process_mode = PROCESS_MODE_INHERIT;
    ProcessMode effective_mode = PROCESS_MODE_PAUSABLE;  // never INHERIT; kept while in the tree
    bool ready_done = false;
    bool queued_free = false;
    bool process_on = true, physics_on = true, input_on = true, unhandled_input_on = true;
    bool internal_process_on = false, internal_physics_on = false;
};

}  // namespace engine

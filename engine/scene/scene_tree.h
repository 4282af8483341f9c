#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/node.h"

namespace engine {

class SceneTreeTimer;
class Tween;
struct TreeServer;

/// Members of one group in the tree, kept in tree order as they join (each to its place) and
/// leave; a move of a member (move_child) leaves them to be sorted again when next asked for.
struct GroupMembers {
    std::vector<Node*> nodes;
    bool sorted = true;
};

/// The tree of nodes and its frame: input, fixed physics steps, frame handlers, timers, tweens,
/// deferred calls, frees and scene changes, in the engine's fixed order.
class SceneTree : public Object {
    GCLASS(SceneTree, Object)
public:
    static constexpr double PHYSICS_DT = 1.0 / 60.0;  // s: one fixed physics step
    static constexpr int MAX_PHYSICS_STEPS = 8;       // per frame, so a slow frame cannot snowball
    static constexpr int MAX_INPUT_ROUNDS = 8;        // of events queued by input handlers, per frame

    SceneTree();
    ~SceneTree() override;
    static void bind(Binder<SceneTree>& b);
    /// The tree of this process (the last one made and still alive), or nullptr.
    static SceneTree* current();

    Node* get_root() const { return root; }
    Node* get_current_scene() const { return current_scene.get(); }
    /// Marks a node already under the root as the current scene (tests, loaders).
    void set_current_scene(Node* scene) { current_scene = scene; }

    /// At the end of the frame: frees the current scene and instances the named one. False (with
    /// the loader's line) when the scene does not load; the current scene then stays.
    bool change_scene(const std::string& name);
    /// Like change_scene with a scene built in code (the tree takes ownership).
    void change_scene_to_node(Node* scene);
    /// Instances the current scene's file again at the end of the frame.
    bool reload_current_scene();
    void quit(int code = 0);
    bool is_quitting() const { return quitting; }
    int get_exit_code() const { return exit_code; }

    bool paused = false;
    void set_pause(bool p) { paused = p; }
    bool is_paused() const { return paused; }
    /// Multiplies the time every handler, timer and tween sees (slow motion below 1).
    double time_scale = 1.0;

    /// Members in tree order.
    std::vector<Node*> get_nodes_in_group(const std::string& group);
    Node* get_first_node_in_group(const std::string& group);
    bool has_group(const std::string& group) const;
    /// Members in the tree now, counted without putting them in order.
    size_t get_node_count_in_group(const std::string& group) const;
    enum GroupCallFlags {
        GROUP_CALL_DEFAULT = 0,   // queued to the next flush: the caller goes on first
        GROUP_CALL_REALTIME = 1,  // at once, before call_group returns
    };
    /// Calls `method` on every member that has it, in tree order, at the next flush of deferred
    /// calls (the members are those of the moment of the call; one freed meanwhile is skipped).
    template <class... A>
    void call_group(const std::string& group, const std::string& method, A&&... args) {
        call_groupv(group, method, Array{Variant(std::forward<A>(args))...});
    }
    /// call_group with flags: GROUP_CALL_REALTIME calls every member at once.
    template <class... A>
    void call_group_flags(int flags, const std::string& group, const std::string& method, A&&... args) {
        call_groupv(group, method, Array{Variant(std::forward<A>(args))...}, flags);
    }
    void call_groupv(const std::string& group, const std::string& method, const Array& args,
                     int flags = GROUP_CALL_DEFAULT);
    /// Sets `member` on every member of the group that has it, at once.
    void set_group(const std::string& group, const std::string& member, const Variant& value);

    /// A one-shot timer counting frame time (or physics time); it keeps running while paused
    /// when `process_always`.
    std::shared_ptr<SceneTreeTimer> create_timer(double seconds, bool process_always = true,
                                                 bool physics = false);
    /// A tween on the tree, bound to no node.
    std::shared_ptr<Tween> create_tween();
    /// Used by Node::create_tween: a tween processed by the tree.
    void add_tween(const std::shared_ptr<Tween>& tween);

    /// One frame of `dt` seconds: input, the due physics steps, the frame, its end.
    void step(double dt);
    /// Frames and physics steps run so far.
    uint64_t get_frame() const { return frame; }
    uint64_t get_physics_frame() const { return physics_frame; }
    /// Seconds of frame time run so far.
    double get_time() const { return time; }

    void add_server(TreeServer* server);
    void remove_server(TreeServer* server);

    /// Stops the event being handled from reaching the interface and _unhandled_input.
    void set_input_as_handled() { input_handled = true; }
    bool is_input_handled() const { return input_handled; }

    /// Reads res/project.json: adds each service (class or scene name) under the root, named by
    /// its key, in order; remembers the first scene. False (with a line) when the file is bad.
    bool load_project(const std::string& project_file);
    const std::string& get_first_scene() const { return first_scene; }
    /// The project file's other entries (for servers that take settings from it).
    const Dictionary& get_project_settings() const { return project_settings; }

    /// Nodes in the tree now.
    size_t get_node_count() const { return node_count; }
    /// Whether `a` comes before `b` in tree order (parents before children, then child order);
    /// both in one tree. Costs the depth of the two, whatever the size of the tree.
    static bool is_before(const Node* a, const Node* b);

    // ---- used by the engine's waits (engine/scene/task.h)
    void wait_next_frame(std::coroutine_handle<> h, ObjectID node);
    void wait_next_physics_frame(std::coroutine_handle<> h, ObjectID node);
    void wait_time(std::coroutine_handle<> h, ObjectID node, double seconds, bool process_always, bool physics);
    struct SignalWait;
    void add_signal_wait(const std::shared_ptr<SignalWait>& wait);

private:
    friend class Node;
    struct Waiter {
        std::coroutine_handle<> handle;
        ObjectID node;
    };
    struct PendingChange {
        bool active = false;
        std::string name;
        Node* node = nullptr;  // a scene built in code
    };

    // tree bookkeeping called by Node
    void node_entered(Node* n);
    void node_exited(Node* n);
    void structure_changed() { ++structure_version; }
    /// `n` and its subtree took another place among their siblings.
    void subtree_moved(Node* n);
    /// `n` switched one of its handlers or internal passes on or off.
    void processing_changed(Node* n);
    GroupMembers& group(const std::string& name);
    void node_entered_group(Node* n, Node::GroupEntry& entry);
    void node_left_group(Node* n, Node::GroupEntry& entry);
    static Node::GroupEntry* entry_for(Node* n, GroupMembers* g);
    void queue_delete(Node* n);

    void refresh_order();
    void sort_group(GroupMembers& g);
    struct OrderedNode {
        Node* node;
        ObjectID id;
        uint32_t token = 0;  // the node's pass token when it was listed
    };
    std::vector<OrderedNode> ordered_snapshot();
    // The four walks of a frame (internal and handler passes, frame and physics): each keeps the
    // nodes it would do something for, in tree order. Nodes that come wait in `arriving` and
    // join in order at the next walk; entries of nodes that left or changed are dropped then.
    enum PassKind { INTERNAL_FRAME, INTERNAL_PHYSICS, HANDLER_FRAME, HANDLER_PHYSICS, PASS_KINDS };
    struct PassList {
        std::vector<OrderedNode> nodes, arriving;
        bool stale = false;  // some entry may name a node that left or changed
    };
    static bool takes_part(const Node* n, PassKind k);
    void list_for_passes(Node* n);
    /// The nodes of a pass as they stand now, in tree order.
    const std::vector<OrderedNode>& pass_nodes(PassKind k);
    /// Whether a node of a snapshot taken when `exits` was `exits_then` is still alive and here.
    bool still_here(const OrderedNode& o, uint64_t exits_then) const;
    void dispatch_input();
    void dispatch_event(const InputEvent& event);
    void physics_step(double dt);
    void process_frame(double dt);
    void internal_pass(double dt, bool physics);
    void handler_pass(double dt, bool physics);
    void end_of_frame();
    void flush_deferred_and_frees();
    void flush_frees();
    void apply_scene_change();
    void process_timers(double dt, bool physics);
    void process_tweens(double dt, bool physics);
    void resume_waiters(std::vector<Waiter>& list);
    void drop_dead_waits();

    Node* root;
    Handle<Node> current_scene;
    PendingChange pending_change;
    bool quitting = false;
    int exit_code = 0;
    bool input_handled = false;

    uint64_t frame = 0, physics_frame = 0;
    double time = 0.0, physics_accumulator = 0.0;

    std::unordered_map<std::string, std::unique_ptr<GroupMembers>> groups;
    uint64_t structure_version = 1, order_version = 0;
    std::vector<OrderedNode> ordered;  // every node in tree order, as of order_version (for input)
    PassList passes[PASS_KINDS];
    uint64_t exits = 0;                // nodes that have left the tree so far
    size_t node_count = 0;

    std::vector<ObjectID> free_queue;
    std::vector<std::shared_ptr<SceneTreeTimer>> timers;
    std::vector<std::shared_ptr<Tween>> tweens;
    std::vector<Waiter> frame_waiters, physics_waiters;
    std::vector<std::shared_ptr<SignalWait>> signal_waits;
    std::vector<TreeServer*> servers;

    std::string first_scene;
    Dictionary project_settings;
    SceneTree* previous_current;
};

}  // namespace engine

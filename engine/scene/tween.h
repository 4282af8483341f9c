#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Node;
class Tween;

/// One animated step of a tween; made by the Tween's tween_* calls and owned by it.
class Tweener {
public:
    virtual ~Tweener() = default;
    /// Begins (again, on a new loop): captures start values.
    virtual void start() {
        elapsed = 0.0;
        done = false;
    }
    /// Advances by `dt`; returns true once finished and leaves the unused time in `dt`.
    virtual bool step(double& dt) = 0;
    bool done = false;  // finished in the current pass

protected:
    double elapsed = 0.0;
};

/// Animates one member of an object (a "member:x" component too) toward a final value.
class PropertyTweener : public Tweener {
public:
    PropertyTweener(Object* target, std::string member, Variant final_value, double duration, int trans, int ease);
    /// Starts from this value instead of the current one.
    PropertyTweener* from(const Variant& value);
    /// Starts from the value the member has when the tweener is made.
    PropertyTweener* from_current();
    /// The final value is added to the start value.
    PropertyTweener* as_relative();
    PropertyTweener* set_trans(int trans);
    PropertyTweener* set_ease(int ease);
    PropertyTweener* set_delay(double seconds);
    void start() override;
    bool step(double& dt) override;

private:
    ObjectID target;
    std::string member;
    Variant initial, final_value, delta_value;
    bool has_from = false, relative = false;
    double duration, delay = 0.0;
    int trans, ease;
};

/// Waits.
class IntervalTweener : public Tweener {
public:
    explicit IntervalTweener(double duration) : duration(duration) {}
    bool step(double& dt) override;

private:
    double duration;
};

/// Calls a callable once.
class CallbackTweener : public Tweener {
public:
    explicit CallbackTweener(Callable callback) : callback(std::move(callback)) {}
    CallbackTweener* set_delay(double seconds) {
        delay = seconds;
        return this;
    }
    bool step(double& dt) override;

private:
    Callable callback;
    double delay = 0.0;
};

/// Calls a callable with a value animated from `from` to `to`.
class MethodTweener : public Tweener {
public:
    MethodTweener(Callable method, Variant from, Variant to, double duration, int trans, int ease);
    MethodTweener* set_trans(int t) {
        trans = t;
        return this;
    }
    MethodTweener* set_ease(int e) {
        ease = e;
        return this;
    }
    MethodTweener* set_delay(double seconds) {
        delay = seconds;
        return this;
    }
    bool step(double& dt) override;

private:
    Callable method;
    Variant from, to;
    double duration, delay = 0.0;
    int trans, ease;
};

/// Animates members over time in steps: tweeners run one after another, or together after
/// parallel() / set_parallel(). Made by SceneTree::create_tween or Node::create_tween (bound: it
/// dies with the node and pauses with it). Runs from the next tree update after it is made.
class Tween : public Object {
    GCLASS(Tween, Object)
public:
    enum TransitionType {
        TRANS_LINEAR, TRANS_SINE, TRANS_QUINT, TRANS_QUART, TRANS_QUAD, TRANS_EXPO,
        TRANS_ELASTIC, TRANS_CUBIC, TRANS_CIRC, TRANS_BOUNCE, TRANS_BACK,
    };
    enum EaseType { EASE_IN, EASE_OUT, EASE_IN_OUT, EASE_OUT_IN };
    enum TweenProcessMode { TWEEN_PROCESS_PHYSICS, TWEEN_PROCESS_IDLE };
    enum TweenPauseMode { TWEEN_PAUSE_BOUND, TWEEN_PAUSE_STOP, TWEEN_PAUSE_PROCESS };

    static void bind(Binder<Tween>& b);
    /// The eased fraction (0 at t=0, 1 at t=1) of a transition and ease.
    static double ease_value(int trans, int ease, double t);

    PropertyTweener* tween_property(Object* target, const std::string& member, const Variant& final_value,
                                    double duration);
    IntervalTweener* tween_interval(double duration);
    CallbackTweener* tween_callback(const Callable& callback);
    MethodTweener* tween_method(const Callable& method, const Variant& from, const Variant& to, double duration);

    /// Every later tweener runs together with the one before (or not).
    Tween* set_parallel(bool parallel = true);
    /// The next tweener runs together with the one before.
    Tween* parallel();
    /// The next tweener starts after the ones before, even in parallel mode.
    Tween* chain();
    /// Runs `loops` times (0: for ever).
    Tween* set_loops(int loops = 0);
    /// Default transition and ease of later tweeners.
    Tween* set_trans(int trans);
    Tween* set_ease(int ease);
    Tween* set_speed_scale(double speed);
    Tween* set_process_mode(int mode);
    Tween* set_pause_mode(int mode);
    /// Ties the tween to a node's life and pause state.
    Tween* bind_node(Node* node);

    /// Stops for good where it is (no finished signal).
    void kill();
    /// Stops and rewinds to the start; play() runs it again.
    void stop();
    void pause();
    void play();
    bool is_running() const { return running && !dead; }
    /// False once killed or finished.
    bool is_valid() const { return !dead; }
    double get_total_elapsed_time() const { return total_elapsed; }
    int get_loops_left() const { return loops == 0 ? -1 : loops - loops_done; }
    bool processes_in_physics() const { return process_mode == TWEEN_PROCESS_PHYSICS; }

    /// The tree's update: false once the tween is done and can be dropped.
    bool advance(double dt, bool tree_paused);

private:
    template <class T>
    T* append(std::unique_ptr<T> t);
    bool can_run(bool tree_paused) const;
    void start_step(size_t index);

    std::vector<std::vector<std::unique_ptr<Tweener>>> steps;
    size_t current_step = 0;
    bool step_started = false;
    bool parallel_mode = false, next_parallel = false, next_chain = false;
    int loops = 1, loops_done = 0;
    int default_trans = TRANS_LINEAR, default_ease = EASE_IN_OUT;
    double speed_scale = 1.0, total_elapsed = 0.0;
    int process_mode = TWEEN_PROCESS_IDLE, pause_mode = TWEEN_PAUSE_BOUND;
    Handle<Node> bound_node;
    bool is_bound = false;
    bool running = true, dead = false;
};

}  // namespace engine

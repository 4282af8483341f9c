#pragma once

#include <coroutine>

#include "engine/core/object.h"

namespace engine {

/// A one-shot timer made by SceneTree::create_timer; emits `timeout` once.
class SceneTreeTimer : public Object {
    GCLASS(SceneTreeTimer, Object)
public:
    static void bind(Binder<SceneTreeTimer>& b);

    double time_left = 0.0;
    bool process_always = true;  // runs while the tree is paused
    bool physics = false;        // counts physics steps instead of frames

    double get_time_left() const { return time_left; }
    void set_time_left(double t) { time_left = t; }
    bool is_done() const { return done; }

private:
    friend class SceneTree;
    /// Counts down; true when it ran out this time (the tree then emits and resumes).
    bool advance(double dt);
    std::coroutine_handle<> waiter;  // a coroutine waiting on this timer
    ObjectID waiter_node;
    bool done = false;
};

}  // namespace engine

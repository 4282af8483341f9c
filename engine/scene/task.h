#pragma once

#include <coroutine>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/scene_tree.h"

namespace engine {

/// A script's coroutine: a method returning Task may `co_await wait(this, 0.5)`,
/// `co_await next_frame(this)`, `co_await next_physics_frame(this)` or
/// `co_await signal(this, obj, "name")`. It starts at once and runs until its first wait; the
/// tree resumes it only while `this` node still exists and is inside the tree, and otherwise
/// destroys it unresumed.
/// A Task may itself be awaited by another coroutine. Exceptions end it with a console line.
class Task {
public:
    struct State {
        bool done = false;
        std::coroutine_handle<> continuation;  // a coroutine awaiting this one
    };

    struct promise_type {
        std::shared_ptr<State> state = std::make_shared<State>();
        ~promise_type();
        Task get_return_object() { return Task(state); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    /// Whether the coroutine ran to its end.
    bool is_done() const { return state && state->done; }

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return !state || state->done; }
        void await_suspend(std::coroutine_handle<> h) const noexcept { state->continuation = h; }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state}; }

private:
    explicit Task(std::shared_ptr<State> s) : state(std::move(s)) {}
    std::shared_ptr<State> state;
};

/// Whether a wait of `node` may resume: the node exists and is inside a tree. A wait whose node
/// has been freed or has left the tree when the wait ends is destroyed, never resumed.
bool wait_owner_present(ObjectID node);

/// Resumes after `seconds` of frame time (physics time with `physics`); by default also while
/// the tree is paused, like a tree timer.
struct WaitSeconds {
    Node* node;
    double seconds;
    bool process_always;
    bool physics;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
inline WaitSeconds wait(Node* node, double seconds, bool process_always = true, bool physics = false) {
    return WaitSeconds{node, seconds, process_always, physics};
}

/// Resumes at the start of the next frame's handlers.
struct WaitNextFrame {
    Node* node;
    bool physics;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
inline WaitNextFrame next_frame(Node* node) { return WaitNextFrame{node, false}; }
/// Resumes at the start of the next physics step's handlers.
inline WaitNextFrame next_physics_frame(Node* node) { return WaitNextFrame{node, true}; }

/// A coroutine waiting for a signal; the tree drops it when its node or the emitter is gone.
struct SceneTree::SignalWait {
    std::coroutine_handle<> handle;
    ObjectID node, emitter;
    Array result;
    bool finished = false;
};

/// Resumes when `emitter` emits `signal_name`, giving the signal's arguments.
struct WaitSignal {
    Node* node;
    Object* emitter;
    std::string signal_name;
    std::shared_ptr<SceneTree::SignalWait> wait = std::make_shared<SceneTree::SignalWait>();
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    Array await_resume() const { return wait->result; }
};
inline WaitSignal signal(Node* node, Object* emitter, const std::string& signal_name) {
    return WaitSignal{node, emitter, signal_name};
}

}  // namespace engine

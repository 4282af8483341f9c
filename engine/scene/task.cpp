/*
 * Suspends and finishes script coroutines. Each wait first needs its node in a tree, then hands
 * the coroutine handle to the SceneTree or to a signal connection. A finished Task passes control
 * straight to the coroutine awaiting it, while one destroyed early takes that coroutine with it.
 */
#include "engine/scene/task.h"

#include <exception>

#include "engine/core/console.h"

namespace engine {

Task::promise_type::~promise_type() {
    // destroyed before its end (its node is gone): whoever awaited it goes too
    if (!state->done)
        if (std::coroutine_handle<> c = std::exchange(state->continuation, nullptr)) c.destroy();
}

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    // The promise dies in h.destroy(), so the state is held by a copy. Setting done and taking the
    // continuation out both come before that call, whose promise destructor would otherwise
    // destroy the waiting coroutine.
    std::shared_ptr<State> state = h.promise().state;
    state->done = true;
    std::coroutine_handle<> next = std::exchange(state->continuation, nullptr);
    h.destroy();
    return next ? next : std::noop_coroutine();
}

void Task::promise_type::unhandled_exception() {
    try {
        // Rethrowing gives access to the exception's type. Nothing leaves this function, so the
        // coroutine goes on to its final suspend and whoever awaits it resumes as after a normal
        // end.
        throw;
    } catch (const std::exception& e) {
        console::error(std::string("a coroutine stopped on an exception: ") + e.what());
    } catch (...) {
        console::error("a coroutine stopped on an exception");
    }
}

bool wait_owner_present(ObjectID node) {
    const auto* n = dynamic_cast<const Node*>(ObjectDB::get(node));
    return n && n->is_inside_tree();
}

namespace {
// A wait needs its node in a tree; without one the coroutine ends here.
SceneTree* tree_of(Node* node, std::coroutine_handle<> h) {
    SceneTree* t = node ? node->get_tree() : nullptr;
    if (!t) {
        console::error("a coroutine waited outside the tree; it ends here");
        // The awaiter lives in the coroutine's frame, so after this the caller must return without
        // touching its members.
        h.destroy();
    }
    return t;
}
}  // namespace

void WaitSeconds::await_suspend(std::coroutine_handle<> h) const {
    if (SceneTree* t = tree_of(node, h)) t->wait_time(h, node->get_instance_id(), seconds, process_always, physics);
}

void WaitNextFrame::await_suspend(std::coroutine_handle<> h) const {
    SceneTree* t = tree_of(node, h);
    if (!t) return;
    if (physics)
        t->wait_next_physics_frame(h, node->get_instance_id());
    else
        t->wait_next_frame(h, node->get_instance_id());
}

void WaitSignal::await_suspend(std::coroutine_handle<> h) {
    SceneTree* t = tree_of(node, h);
    if (!t) return;
    wait->handle = h;
    wait->node = node->get_instance_id();
    wait->emitter = object_id_of(emitter);
    if (!emitter || !emitter->has_signal(signal_name)) {
        console::error("a coroutine waited for a signal \"" + signal_name + "\" that does not exist; it ends here");
        wait->finished = true;
        h.destroy();
        return;
    }
    // The callback needs its own reference, since the awaiter goes away with the coroutine.
    std::shared_ptr<SceneTree::SignalWait> w = wait;
    emitter->connect(signal_name, Callable([w](const Array& args) {
                         if (w->finished) return;
                         w->finished = true;
                         if (!wait_owner_present(w->node)) {
                             w->handle.destroy();
                             return;
                         }
                         // Stored before resume(), because await_resume reads it as soon as the
                         // coroutine runs on.
                         w->result = args;
                         w->handle.resume();
                     }),
                     CONNECT_ONE_SHOT);
    t->add_signal_wait(wait);
}

}  // namespace engine

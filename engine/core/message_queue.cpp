/*
 * Runs deferred calls in the order they were pushed: push stores a callable with its arguments,
 * and flush drains the process's one queue up to a limit.
 */
#include "engine/core/message_queue.h"

#include "engine/core/console.h"

namespace engine {

MessageQueue& MessageQueue::get() {
    static MessageQueue q;
    return q;
}

void MessageQueue::push(Callable call, Array args) { queue.push_back({std::move(call), std::move(args)}); }

void MessageQueue::flush(size_t limit) {
    // A count rather than a flag: when a nested flush ends, flushing() stays true for the outer
    // one.
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } running(flush_depth);
    size_t ran = 0;
    while (!queue.empty()) {
        if (ran == limit) {
            console::warn("more than " + std::to_string(limit) +
                          " deferred calls in one flush; the rest run at the next one");
            return;
        }
        // Taken out before it runs, because the call may itself clear or flush the queue.
        Item item = std::move(queue.front());
        queue.pop_front();
        ++ran;
        if (item.call.is_valid()) item.call.callv(item.args);
    }
}

}  // namespace engine

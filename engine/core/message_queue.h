#pragma once

#include <deque>

#include "engine/core/callable.h"

namespace engine {

/// The deferred calls of the process, run by the tree in the order they were scheduled.
class MessageQueue {
public:
    /// A flush that keeps queuing work stops after this many calls; the rest waits a flush.
    static constexpr size_t FLUSH_LIMIT = 100000;

    static MessageQueue& get();
    void push(Callable call, Array args = {});
    /// Runs the queued calls, also those queued meanwhile, up to `limit`; the rest stays queued
    /// (with one warning). A call whose object is gone is dropped.
    void flush(size_t limit = FLUSH_LIMIT);
    size_t size() const { return queue.size(); }
    /// Whether a flush is running now (a call pushed now runs in that same flush).
    bool flushing() const { return flush_depth > 0; }
    void clear() { queue.clear(); }

private:
    struct Item {
        Callable call;
        Array args;
    };
    std::deque<Item> queue;
    int flush_depth = 0;
};

}  // namespace engine

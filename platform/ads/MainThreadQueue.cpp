/*
 * Keeps immediate and timed calls in two lists and runs the due ones as a batch. The mutex guards
 * the lists but is released before the batch runs, so a call may post again without deadlock.
 */
#include "platform/ads/MainThreadQueue.h"

#include <utility>

namespace engine {

void MainThreadQueue::Post(std::function<void()> call) {
    std::lock_guard lock(_mutex);
    _ready.push_back(std::move(call));
}

void MainThreadQueue::PostAfter(float realSeconds, std::function<void()> call) {
    const double due = _engine.Clock().realtimeSinceStartup + static_cast<double>(realSeconds);
    std::lock_guard lock(_mutex);
    _delayed.push_back({due, std::move(call)});
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(_mutex);
        batch.swap(_ready);
        const double now = _engine.Clock().realtimeSinceStartup;
        std::vector<Delayed> waiting;
        for (Delayed& entry : _delayed) {
            // A 0.5 second delay posted at 10.0 still waits at 10.4 and runs at 10.5, after that
            // drain's immediate calls.
            if (entry.due <= now) {
                batch.push_back(std::move(entry.call));
            } else {
                waiting.push_back(std::move(entry));
            }
        }
        _delayed.swap(waiting);
    }
    for (auto& call : batch) call();
}

std::size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(_mutex);
    return _ready.size() + _delayed.size();
}

}  // namespace engine

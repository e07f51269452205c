#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/core/Engine.h"

namespace engine {

// Brings the completions of outside services (advertising, game services, store review)
// onto the main thread: an SDK may finish its work on any thread, but the game's handlers
// touch the time scale, the listener volume and scene objects, so they run here, once per
// frame before the per-frame steps.
class MainThreadQueue : public EngineSystem {
public:
    explicit MainThreadQueue(Engine& engine) : _engine(engine) {}

    // The queue of the current engine, created on first use. Create it on the main thread
    // before handing it to a service that posts from elsewhere.
    static MainThreadQueue& Current() { return Engine::Current().System<MainThreadQueue>(); }

    // Safe from any thread. Runs in the next drain, in the order of posting.
    void Post(std::function<void()> call);
    // Main thread only: runs in the first drain at least this many real seconds from now,
    // so a simulated network delay holds on while the game is paused.
    void PostAfter(float realSeconds, std::function<void()> call);

    // Runs what is due. A call posted while draining waits for the next drain.
    void Drain();
    std::size_t PendingCount() const;

    void InputUpdate() override { Drain(); }

private:
    struct Delayed {
        double due;
        std::function<void()> call;
    };

    Engine& _engine;
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _ready;
    std::vector<Delayed> _delayed;  // in posting order; drained in that order once due
};

}  // namespace engine

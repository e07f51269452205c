#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"

namespace engine {

struct TimeState;

struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::shared_ptr<ObjectLife> ownerLife;
    bool finished = false;
    bool stopRequested = false;
    bool running = false;
};

// Runs the timed routines and the delayed calls of one engine, in the frame phases the
// engine calls it from.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time) : _time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait, as the familiar engine does.
    std::shared_ptr<RoutineState> Start(Component* owner, Routine routine);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopAll(const Component* owner);
    int RunningCount(const Component* owner) const;
    size_t RoutineCount() const { return _routines.size(); }

    // Frame phases.
    void ResumeFixedStepWaits();
    void ResumeFrameWaits();
    void ResumeEndOfFrameWaits();

    // Delayed calls on scaled time; the name is what CancelInvoke and IsInvoking match.
    void Invoke(Component* owner, std::string name, std::function<void()> call, double delay,
                double repeatRate);
    void CancelInvoke(const Component* owner, const std::string* name);
    bool IsInvoking(const Component* owner, const std::string* name) const;
    void RunDueInvokes();

private:
    struct DelayedCall {
        Component* owner;
        std::shared_ptr<ObjectLife> ownerLife;
        std::string name;
        std::function<void()> call;
        double due;
        double repeatRate;  // <= 0: once
        bool cancelled = false;
    };

    bool IsDue(const RoutineState& state, WaitKind phase) const;
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    void ResumePhase(WaitKind phase);
    void Compact();

    const TimeState& _time;
    std::vector<std::shared_ptr<RoutineState>> _routines;
    std::vector<DelayedCall> _invokes;
    bool _needsCompaction = false;
};

}  // namespace engine

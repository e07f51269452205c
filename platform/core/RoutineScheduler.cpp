/*
 * Runs coroutines and delayed calls against the engine's clocks. Start resumes a routine up to its
 * first suspension, BeginWait records in the promise what it waits for, and each phase pass
 * resumes the routines IsDue accepts. Finish destroys the coroutine frame and flags the state, but
 * the list entry stays until Compact runs at the end of a pass, because routine code may start or
 * stop others in the middle of one. Delayed calls follow the same pattern: cancelling sets a flag
 * and RunDueInvokes erases afterwards.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {
namespace {
// Sums of float frame deltas fall a hair short of round numbers; a wait of 1 s over sixty
// frames of 1/60 s must end on the sixtieth frame, not the sixty-first.
constexpr double kTimeTolerance = 1e-5;
}  // namespace

namespace detail {

void BeginWait(Routine::promise_type& promise, WaitKind kind, double seconds) {
    const TimeState& time = Engine::Current().Clock();
    RoutineWait wait;
    wait.kind = kind;
    wait.suspendedInFrame = time.frameCount;
    // Deadlines are absolute: a scaled wait of 2 s begun at time 10 is stored as 12. The two kinds
    // read different clocks, so IsDue must compare each with the same one.
    if (kind == WaitKind::ScaledSeconds) wait.until = time.time + seconds;
    if (kind == WaitKind::RealSeconds) wait.until = time.realtimeSinceStartup + seconds;
    promise.wait = std::move(wait);
}

// The child gets the parent's owner, so StopAll on that component ends both. The result is null
// when the parent has no state or owner, the owner is dead, or the child is not valid.
std::shared_ptr<RoutineState> StartChild(Routine::promise_type& parent, Routine child) {
    Component* owner = parent.state ? parent.state->owner : nullptr;
    if (!owner || !parent.state->ownerLife->alive) return nullptr;
    return Engine::Current().Routines().Start(owner, std::move(child));
}

bool IsFinished(const RoutineState& state) {
    return state.finished;
}

}  // namespace detail

bool Coroutine::IsRunning() const {
    return _state && !_state->finished;
}

// Suspended frames are destroyed without being resumed. States can be shared with handles that
// outlive the scheduler, so they are marked finished too.
RoutineScheduler::~RoutineScheduler() {
    for (auto& state : _routines) {
        if (state->handle) state->handle.destroy();
        state->handle = {};
        state->finished = true;
    }
}

// From Release on, the state is responsible for the frame. The owner must not be null, and the
// returned state may already be finished if the routine never waited.
std::shared_ptr<RoutineState> RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return nullptr;
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->owner = owner;
    state->ownerLife = owner->Life();
    owner->_startedRoutines = true;
    state->handle.promise().state = state.get();
    // Listed before its first run, so a StopAll made from inside the routine finds it.
    _routines.push_back(state);
    Resume(*state);
    return state;
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (state.handle) {
        // Rethrowing is how the message is read out of a stored exception. It is logged and goes
        // no further, so the other routines of the pass still run.
        if (state.handle.done() && state.handle.promise().error) {
            try {
                std::rethrow_exception(state.handle.promise().error);
            } catch (const std::exception& e) {
                Log::Error(std::string("routine ended by an exception: ") + e.what());
            } catch (...) {
                Log::Error("routine ended by an unknown exception");
            }
        }
        state.handle.destroy();
        state.handle = {};
    }
    state.finished = true;
    _needsCompaction = true;
}

// While running is set, Stop only leaves a request and ResumePhase skips the entry; destroying a
// frame that is executing would be undefined behaviour. The request is honoured here once control
// returns.
void RoutineScheduler::Resume(RoutineState& state) {
    state.running = true;
    state.handle.resume();
    state.running = false;
    if (state.handle.done() || state.stopRequested) Finish(state);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->finished) return;
    state->stopRequested = true;
    // A routine that stops itself is still on the stack: its frame goes when it suspends.
    if (!state->running) Finish(*state);
}

void RoutineScheduler::StopAll(const Component* owner) {
    // Most components never start a routine; tearing a scene down asks for each of them.
    if (!owner || !owner->_startedRoutines) return;
    // The size is read again on each turn, so routines added for this owner during the loop are
    // stopped too.
    for (size_t i = 0; i < _routines.size(); ++i) {
        if (_routines[i]->owner != owner) continue;
        auto state = _routines[i];  // stopping may start others and move the list
        Stop(state);
    }
}

int RoutineScheduler::RunningCount(const Component* owner) const {
    int n = 0;
    for (const auto& state : _routines) n += (state->owner == owner && !state->finished) ? 1 : 0;
    return n;
}

bool RoutineScheduler::IsDue(const RoutineState& state, WaitKind phase) const {
    const RoutineWait& wait = state.handle.promise().wait;
    // Keeps a routine that suspended in frame 7 from going on before frame 8, even when it waits
    // for zero seconds.
    const bool laterFrame = _time.frameCount > wait.suspendedInFrame;
    switch (wait.kind) {
        // No later-frame test here or for FixedUpdate: a wait begun earlier in a frame can end in
        // that same frame.
        case WaitKind::EndOfFrame:
            return phase == WaitKind::EndOfFrame;
        case WaitKind::FixedUpdate:
            return phase == WaitKind::FixedUpdate;
        case WaitKind::None:
        case WaitKind::NextFrame:
            return phase == WaitKind::NextFrame && laterFrame;
        case WaitKind::ScaledSeconds:
            // With until at 1.0 and a summed time of 0.999995, the tolerance lifts the left side
            // to 1.000005 and the wait ends.
            return phase == WaitKind::NextFrame && laterFrame && _time.time + kTimeTolerance >= wait.until;
        case WaitKind::RealSeconds:
            return phase == WaitKind::NextFrame && laterFrame &&
                   _time.realtimeSinceStartup + kTimeTolerance >= wait.until;
        // A child from StartChild sits behind its parent in the list. If it ends during this pass,
        // the parent has already been checked and goes on in the next one.
        case WaitKind::Routine:
            return phase == WaitKind::NextFrame && (!wait.child || wait.child->finished);
        case WaitKind::Until:
            return phase == WaitKind::NextFrame && laterFrame && (!wait.condition || wait.condition());
    }
    return false;
}

void RoutineScheduler::ResumePhase(WaitKind phase) {
    // Routines started while this phase runs wait for a later one.
    const size_t count = _routines.size();
    // Indices survive a push_back by a resumed routine, where iterators would not.
    for (size_t i = 0; i < count; ++i) {
        // Entries leave the list only in Compact, so the state outlives this pass.
        RoutineState* state = _routines[i].get();
        if (state->finished || state->running) continue;
        // The frame is dropped without resuming, so the routine's body never continues on a dead
        // component.
        if (!state->ownerLife->alive) {
            Finish(*state);
            continue;
        }
        if (IsDue(*state, phase)) Resume(*state);
    }
    Compact();
}

void RoutineScheduler::ResumeFixedStepWaits() {
    ResumePhase(WaitKind::FixedUpdate);
}
void RoutineScheduler::ResumeFrameWaits() {
    ResumePhase(WaitKind::NextFrame);
}
void RoutineScheduler::ResumeEndOfFrameWaits() {
    ResumePhase(WaitKind::EndOfFrame);
}

void RoutineScheduler::Compact() {
    if (!_needsCompaction) return;
    std::erase_if(_routines, [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
    _needsCompaction = false;
}

void RoutineScheduler::Invoke(Component* owner, std::string name, std::function<void()> call, double delay,
                              double repeatRate) {
    _invokes.push_back(
        DelayedCall{owner, owner->Life(), std::move(name), std::move(call), _time.time + delay, repeatRate});
}

// A null name matches all calls of the owner. Entries are only flagged, since RunDueInvokes may be
// walking the list by index.
void RoutineScheduler::CancelInvoke(const Component* owner, const std::string* name) {
    for (auto& call : _invokes) {
        if (call.owner == owner && (!name || call.name == *name)) call.cancelled = true;
    }
}

// A one-time call is already flagged while it runs, so it does not count itself; a repeating one
// does.
bool RoutineScheduler::IsInvoking(const Component* owner, const std::string* name) const {
    return std::any_of(_invokes.begin(), _invokes.end(), [&](const DelayedCall& call) {
        return !call.cancelled && call.owner == owner && (!name || call.name == *name);
    });
}

void RoutineScheduler::RunDueInvokes() {
    // Calls scheduled by a call that runs now wait for a later frame even when due at once.
    const size_t count = _invokes.size();
    for (size_t i = 0; i < count; ++i) {
        if (_invokes[i].cancelled || !_invokes[i].ownerLife->alive) {
            _invokes[i].cancelled = true;
            continue;
        }
        if (_time.time + kTimeTolerance < _invokes[i].due) continue;
        std::function<void()> call = _invokes[i].call;  // the list may grow while it runs
        // Settled before the call runs, so the call may cancel or reschedule itself. The next time
        // counts from the previous due time: due at 1.0 with a rate of 0.5 but run at 1.02, it is
        // next due at 1.5. A call that is several periods late runs once per pass until it catches
        // up.
        if (_invokes[i].repeatRate > 0.0) {
            _invokes[i].due += _invokes[i].repeatRate;
        } else {
            _invokes[i].cancelled = true;
        }
        call();
    }
    std::erase_if(_invokes, [](const DelayedCall& c) { return c.cancelled; });
}

}  // namespace engine

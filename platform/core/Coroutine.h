#pragma once

// Debian's emscripten ships a libc++ that only knows the experimental header.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif

#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;
struct RoutineState;

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, FixedUpdate, Routine, Until };

// What a suspended routine waits for. It never resumes in the frame it suspended in,
// except when it waits for the end of that frame.
struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0.0;
    long long suspendedInFrame = 0;
    std::shared_ptr<RoutineState> child;
    std::function<bool()> condition;
};

// The return type of a timed routine: `engine::Routine Fly() { co_await WaitForSeconds(1); }`.
// A routine does nothing until a component starts it with StartCoroutine.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        RoutineState* state = nullptr;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(_handle, {}); }
    bool Valid() const { return static_cast<bool>(_handle); }

    // Awaiting a routine starts it on the awaiting routine's component and waits for its end.
    struct Awaiter;
    Awaiter operator co_await() &&;

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

// A started routine: it can be stopped, awaited by another routine, or asked whether it ended.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineState> state) : _state(std::move(state)) {}
    bool IsRunning() const;
    explicit operator bool() const { return static_cast<bool>(_state); }
    const std::shared_ptr<RoutineState>& State() const { return _state; }

private:
    std::shared_ptr<RoutineState> _state;
};

namespace detail {
// Fills in the wait of the suspending routine; the time and frame come from the current engine.
void BeginWait(Routine::promise_type& promise, WaitKind kind, double seconds);
std::shared_ptr<RoutineState> StartChild(Routine::promise_type& parent, Routine child);
bool IsFinished(const RoutineState& state);
}  // namespace detail

// Waits the given seconds of scaled time: it holds while the time scale is 0.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h.promise(), WaitKind::ScaledSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

// Waits the given seconds of real time: it runs on while the game is paused.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h.promise(), WaitKind::RealSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes in the routine phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), WaitKind::NextFrame, 0.0); }
    void await_resume() const noexcept {}
};

// Resumes after this frame's rendering, before deferred destruction.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), WaitKind::EndOfFrame, 0.0); }
    void await_resume() const noexcept {}
};

// Resumes after the next fixed step's physics.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h.promise(), WaitKind::FixedUpdate, 0.0);
    }
    void await_resume() const noexcept {}
};

// Resumes in the first later frame in which the condition holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) {
        detail::BeginWait(h.promise(), WaitKind::Until, 0.0);
        h.promise().wait.condition = std::move(condition);
    }
    void await_resume() const noexcept {}
};

struct Routine::Awaiter {
    Routine child;
    std::shared_ptr<RoutineState> started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) {
        started = detail::StartChild(h.promise(), std::move(child));
        if (!started || detail::IsFinished(*started)) return false;
        h.promise().wait.kind = WaitKind::Routine;
        h.promise().wait.child = started;
        return true;
    }
    void await_resume() const noexcept {}
};

inline Routine::Awaiter Routine::operator co_await() && {
    return Awaiter{std::move(*this), nullptr};
}

// Awaiting a started routine waits for its end.
struct CoroutineAwaiter {
    std::shared_ptr<RoutineState> target;
    bool await_ready() const { return !target || detail::IsFinished(*target); }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h.promise(), WaitKind::Routine, 0.0);
        h.promise().wait.child = target;
    }
    void await_resume() const noexcept {}
};
inline CoroutineAwaiter operator co_await(const Coroutine& c) {
    return CoroutineAwaiter{c.State()};
}

}  // namespace engine

/*
 * Runs a small state machine whose states, parameters and transitions refer to each other by index
 * into vectors that only grow, so an index stays valid once handed out. Setup adds states first,
 * because a transition is resolved to state indices when it is added. After that LateUpdate drives
 * Advance, which moves the time on, samples the current motion and then takes at most one
 * transition. SetBool and SetTrigger only store values; they have no effect on the state until the
 * next Advance.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {

void Animator::AddState(const std::string& name, float length, bool loop, Motion motion) {
    // The first definition wins; replacing it could change the length or motion under transitions
    // that already point at it.
    if (FindState(name) >= 0) {
        Log::Warning("Animator: state '" + name + "' is defined twice on " + this->name());
        return;
    }
    // A negative length becomes 0, which makes the state a pose that is finished at once.
    _states.push_back({name, std::max(0.0f, length), loop, std::move(motion)});
}

void Animator::AddBool(const std::string& name, bool defaultValue) {
    const int index = DeclareParameter(name, ParameterType::Bool);
    // Declaring the same bool again is allowed and overwrites both its default and its current
    // value.
    if (index >= 0) _parameters[index].value = _parameters[index].defaultValue = defaultValue;
}

void Animator::AddTrigger(const std::string& name) {
    DeclareParameter(name, ParameterType::Trigger);
}

void Animator::AddTransition(const std::string& from, const std::string& to, const std::string& parameter,
                             bool value) {
    // The parameter is declared here if it is new, starting as false, so AddBool is needed only
    // for another default and may come before or after.
    AddTransitionOf(from, to, Condition::Bool, DeclareParameter(parameter, ParameterType::Bool), value);
}

void Animator::AddTriggerTransition(const std::string& from, const std::string& to,
                                    const std::string& trigger) {
    AddTransitionOf(from, to, Condition::Trigger, DeclareParameter(trigger, ParameterType::Trigger), true);
}

void Animator::AddExitTransition(const std::string& from, const std::string& to) {
    AddTransitionOf(from, to, Condition::Exit, -1, true);
}

void Animator::AddTransitionOf(const std::string& from, const std::string& to, Condition condition,
                               int parameter, bool value) {
    // An empty `from` is stored as -1, meaning any state. A misspelt name also gives -1, so the
    // check below has to look at the string as well to tell the two apart.
    const int fromIndex = from.empty() ? -1 : FindState(from);
    const int toIndex = FindState(to);
    // An exit transition needs a concrete source state, since it waits for that state's own end.
    // The other kinds need a valid parameter index, because TakeTransition uses it unchecked.
    if ((!from.empty() && fromIndex < 0) || toIndex < 0 || (condition != Condition::Exit && parameter < 0) ||
        (condition == Condition::Exit && fromIndex < 0)) {
        Log::Warning("Animator: transition '" + from + "' -> '" + to + "' on " + name() +
                     " names an unknown state");
        return;
    }
    _transitions.push_back({fromIndex, toIndex, condition, parameter, value});
}

int Animator::FindState(const std::string& name) const {
    for (size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int Animator::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < _parameters.size(); ++i) {
        if (_parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Returns the index of the parameter, adding it if the name is new. A name already used with the
// other type gives -1, which callers must test before indexing.
int Animator::DeclareParameter(const std::string& name, ParameterType type) {
    const int existing = FindParameter(name);
    if (existing >= 0) {
        if (_parameters[existing].type == type) return existing;
        Log::Warning("Animator: parameter '" + name + "' is declared with two types on " + this->name());
        return -1;
    }
    _parameters.push_back({name, type, false, false});
    return static_cast<int>(_parameters.size()) - 1;
}

void Animator::Play(const std::string& stateName) {
    const int state = FindState(stateName);
    if (state < 0) {
        Log::Warning("Animator.Play: state '" + stateName + "' could not be found on " + name());
        return;
    }
    Enter(state);
}

float Animator::normalizedTime() const {
    if (_current < 0) return 0.0f;
    const float length = _states[_current].length;
    // The result is not wrapped or capped: 5 seconds into a state of length 2 gives 2.5, whether
    // or not it loops.
    return length > 0.0f ? _stateTime / length : 1.0f;
}

void Animator::SetBool(const std::string& name, bool value) {
    const int index = FindParameter(name);
    if (index < 0 || _parameters[index].type != ParameterType::Bool) {
        Log::Warning("Animator: parameter '" + name + "' does not exist on " + this->name());
        return;
    }
    _parameters[index].value = value;
}

bool Animator::GetBool(const std::string& name) const {
    const int index = FindParameter(name);
    return index >= 0 && _parameters[index].type == ParameterType::Bool && _parameters[index].value;
}

void Animator::SetTrigger(const std::string& name) {
    const int index = FindParameter(name);
    if (index < 0 || _parameters[index].type != ParameterType::Trigger) {
        Log::Warning("Animator: parameter '" + name + "' does not exist on " + this->name());
        return;
    }
    // The trigger stays set until a transition consumes it, ResetTrigger clears it, or a disable
    // restores the defaults.
    _parameters[index].value = true;
}

void Animator::ResetTrigger(const std::string& name) {
    const int index = FindParameter(name);
    if (index >= 0 && _parameters[index].type == ParameterType::Trigger) _parameters[index].value = false;
}

bool Animator::GetTrigger(const std::string& name) const {
    const int index = FindParameter(name);
    return index >= 0 && _parameters[index].type == ParameterType::Trigger && _parameters[index].value;
}

void Animator::OnEnable() {
    // A current state is left alone, so one kept through a disable, or entered by Play beforehand,
    // is not restarted.
    if (_current < 0 && !_states.empty()) Enter(0);
}

void Animator::OnDisable() {
    if (keepAnimatorStateOnDisable) return;
    _current = -1;
    _stateTime = 0.0f;
    // Triggers are declared with a false default, so pending ones are dropped here too.
    for (Parameter& p : _parameters) p.value = p.defaultValue;
}

void Animator::LateUpdate() {
    Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::Advance(float seconds) {
    if (_current < 0) return;
    // A negative speed holds the state still instead of running it backwards.
    _stateTime += std::max(0.0f, seconds * speed);
    // The state being left shows its last pose first, so a finished motion always reaches its end.
    SampleMotion();
    // The new state is sampled at time 0 in the same step, so its first pose replaces the old one
    // without a frame's delay. Time left over from the old state is not carried across.
    if (TakeTransition()) SampleMotion();
}

void Animator::Enter(int state) {
    _current = state;
    _stateTime = 0.0f;
}

bool Animator::StateFinished() const {
    const State& state = _states[_current];
    // A state of length 0 passes this test at its first Advance, even one of zero seconds. Looping
    // states never finish.
    return !state.loop && _stateTime >= state.length;
}

bool Animator::TakeTransition() {
    // Transitions are tried in the order they were added, so when several hold the earliest wins
    // and the later ones keep their triggers.
    for (const Transition& t : _transitions) {
        // An any-state transition skips its own target; otherwise a bool that stays true would
        // restart that state at every step.
        if (t.from >= 0 ? t.from != _current : t.to == _current) continue;
        bool holds = false;
        switch (t.condition) {
            case Condition::Bool:
                holds = _parameters[t.parameter].value == t.value;
                break;
            case Condition::Trigger:
                holds = _parameters[t.parameter].value;
                // Cleared as it fires, so one SetTrigger causes one transition.
                if (holds) _parameters[t.parameter].value = false;
                break;
            case Condition::Exit:
                holds = StateFinished();
                break;
        }
        if (holds) {
            Enter(t.to);
            return true;
        }
    }
    return false;
}

void Animator::SampleMotion() {
    const State& state = _states[_current];
    if (!state.motion) return;
    // A state without length is sampled at its end pose, which also avoids dividing by zero.
    float t = 1.0f;
    if (state.length > 0.0f) {
        const float raw = _stateTime / state.length;
        // With length 2 and time 5, raw is 2.5: a looping state samples at 0.5, any other at 1.
        t = state.loop ? raw - std::floor(raw) : std::min(raw, 1.0f);
    }
    state.motion(gameObject(), t);
}

}  // namespace engine

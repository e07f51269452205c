#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// A state machine of named states, driven by bool and trigger parameters. States and
// transitions are defined in code by the prefab builders. Each late step the current state's
// time advances, its motion (if any) is sampled, and the first transition whose condition holds
// is taken. The first state added is the default state, entered when the animator is enabled
// with no current state.
class Animator : public Component {
public:
    // Called with the animated object and the state's normalized time (0..1, looping states wrap).
    using Motion = std::function<void(GameObject&, float normalizedTime)>;

    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1.0f;
    // Off: disabling the animator forgets its state and returns its parameters to their defaults,
    // so enabling it again enters the default state.
    bool keepAnimatorStateOnDisable = false;

    // A state lasts `length` seconds; 0 is a pose with no duration (finished at once).
    void AddState(const std::string& name, float length = 0.0f, bool loop = false, Motion motion = {});
    void AddBool(const std::string& name, bool defaultValue = false);
    void AddTrigger(const std::string& name);
    // From `from` (empty: any state other than `to`) to `to` when the bool parameter equals value.
    void AddTransition(const std::string& from, const std::string& to, const std::string& parameter,
                       bool value);
    // From `from` to `to` when the trigger is set; the transition consumes the trigger.
    void AddTriggerTransition(const std::string& from, const std::string& to, const std::string& trigger);
    // From `from` to `to` once `from` has played to its end (not for looping states).
    void AddExitTransition(const std::string& from, const std::string& to);

    // Enters the state at once, from its start. An unknown name logs a warning and changes nothing.
    void Play(const std::string& stateName);
    const std::string& currentState() const { return _current < 0 ? _none : _states[_current].name; }
    bool IsInState(const std::string& stateName) const { return currentState() == stateName; }
    // Seconds spent in the current state, and that time over the state's length (it keeps
    // growing past 1 as a looping state repeats; a state without length counts as 1).
    float stateTime() const { return _stateTime; }
    float normalizedTime() const;
    bool HasState(const std::string& stateName) const { return FindState(stateName) >= 0; }

    // Setting an undeclared parameter logs a warning and changes nothing.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;

    // Advances by seconds (before speed); the late step calls it each frame.
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    enum class ParameterType { Bool, Trigger };
    struct State {
        std::string name;
        float length = 0.0f;
        bool loop = false;
        Motion motion;
    };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        bool value = false;
        bool defaultValue = false;
    };
    enum class Condition { Bool, Trigger, Exit };
    struct Transition {
        int from = -1;  // -1: any state
        int to = 0;
        Condition condition = Condition::Bool;
        int parameter = -1;
        bool value = true;
    };

    int FindState(const std::string& name) const;
    int FindParameter(const std::string& name) const;
    int DeclareParameter(const std::string& name, ParameterType type);
    void AddTransitionOf(const std::string& from, const std::string& to, Condition condition, int parameter,
                         bool value);
    void Enter(int state);
    bool StateFinished() const;
    void SampleMotion();
    bool TakeTransition();

    std::vector<State> _states;
    std::vector<Parameter> _parameters;
    std::vector<Transition> _transitions;
    int _current = -1;
    float _stateTime = 0.0f;
    std::string _none;
};

}  // namespace engine

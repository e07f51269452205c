#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/ComponentClass.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Collision;

// Behaviour attached to a scene object. The engine calls the lifecycle steps in this
// order: Awake, OnEnable, Start (once, just before the first Update), then Update,
// FixedUpdate and LateUpdate while enabled and active, OnDisable, OnDestroy.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    const std::string& name() const;
    bool CompareTag(const std::string& tag) const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Timed routines stop with their component and when its object is deactivated.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    // Delayed calls run on scaled time, so they hold while the game is paused.
    template <class T>
    void Invoke(void (T::*method)(), float seconds, const std::string& name = {}) {
        ScheduleInvoke(
            name, [this, method] { (static_cast<T*>(this)->*method)(); }, seconds, 0.0f);
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), float seconds, float repeatRate, const std::string& name = {}) {
        ScheduleInvoke(
            name, [this, method] { (static_cast<T*>(this)->*method)(); }, seconds, repeatRate);
    }
    void Invoke(const std::string& name, std::function<void()> call, float seconds) {
        ScheduleInvoke(name, std::move(call), seconds, 0.0f);
    }
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& name) const;

    // Lifecycle and physics callbacks, public so the engine's subsystems can deliver them;
    // game code overrides them and never calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The object or one of its ancestors was moved under another parent.
    virtual void OnTransformParentChanged() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    bool HasAwoken() const { return _awoken; }
    bool HasStarted() const { return _started; }
    // Ranks live components of one engine by creation, earliest lowest. The number shifts when
    // the engine drops destroyed components from its registry; the order among the living never does.
    size_t creationOrder() const { return _registryIndex; }
    // The number of this component's most derived class (see ComponentClass).
    uint32_t componentClass() const { return _class; }

    // The per-frame steps a class has of its own, as bits: the engine's passes skip the others.
    static constexpr uint8_t kUpdateStep = 1, kFixedUpdateStep = 2, kLateUpdateStep = 4;
    static constexpr uint8_t kAllSteps = kUpdateStep | kFixedUpdateStep | kLateUpdateStep;
    template <class T>
    static constexpr uint8_t StepsOf();

private:
    friend class GameObject;
    friend class Engine;
    friend class RoutineScheduler;
    void ScheduleInvoke(std::string name, std::function<void()> call, float seconds, float repeatRate);

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _started = false;
    bool _startQueued = false;
    bool _startedRoutines = false;  // ever: the scheduler's cue that StopAll has work
    size_t _registryIndex = 0;
    uint32_t _class = ComponentClass::Unknown;
    uint8_t _steps = kAllSteps;  // made other than by AddComponent: assume every step
};

namespace component_steps {
// Whether T (or a base between it and Component) declares the step itself. Where the member
// cannot be named (overloaded, or not public) the answer is yes, which only costs a call.
// Functions, not partial specialisations: clang 14 (the web build's) takes an inaccessible member
// as a match there and then fails on it.
#define SKYPARCEL_DECLARES_STEP(Step)                                      \
    template <class T>                                                     \
    constexpr auto Declares##Step(int)->decltype(&T::Step, bool()) {       \
        return !std::is_same_v<decltype(&T::Step), void (Component::*)()>; \
    }                                                                      \
    template <class T>                                                     \
    constexpr bool Declares##Step(...) {                                   \
        return true;                                                       \
    }
SKYPARCEL_DECLARES_STEP(Update)
SKYPARCEL_DECLARES_STEP(FixedUpdate)
SKYPARCEL_DECLARES_STEP(LateUpdate)
#undef SKYPARCEL_DECLARES_STEP
}  // namespace component_steps

template <class T>
constexpr uint8_t Component::StepsOf() {
    return (component_steps::DeclaresUpdate<T>(0) ? kUpdateStep : 0) |
           (component_steps::DeclaresFixedUpdate<T>(0) ? kFixedUpdateStep : 0) |
           (component_steps::DeclaresLateUpdate<T>(0) ? kLateUpdateStep : 0);
}

// The component as a T, or null when it is none: dynamic_cast's answer at the cost of a table read.
template <class T>
T* ComponentAs(Component* component) {
    return component ? ComponentClass::Cast<T>(component, component->componentClass()) : nullptr;
}
template <class T>
const T* ComponentAs(const Component* component) {
    return ComponentAs<T>(const_cast<Component*>(component));
}

}  // namespace engine

#include "platform/core/GameObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

}  // namespace engine

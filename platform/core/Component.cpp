/*
 * Forwards a component's requests to its game object or to the current engine's routine scheduler,
 * passing itself as the owner of the routines and delayed calls. The object pointer is followed
 * unchecked, so a component must be attached before these methods are used. SetEnabled alone
 * changes the component's own state.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return _gameObject->transform();
}
const std::string& Component::name() const {
    return _gameObject->name;
}
bool Component::CompareTag(const std::string& tag) const {
    return _gameObject->CompareTag(tag);
}
bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    Engine& engine = Engine::Current();
    // Comes before the early returns, so the engine hears of the new flag even when the object is
    // inactive and no enable or disable step follows.
    engine.RefreshRunning(*this);
    if (!_gameObject->activeInHierarchy() || !IsAlive()) return;
    // During an activation batch only the flag and the running state change; the enable or disable
    // step is not run from here.
    if (engine.InActivationBatch()) return;
    if (value) {
        engine.EnableComponent(*this);
    } else {
        engine.DisableComponent(*this);
    }
}

Coroutine Component::StartCoroutine(Routine routine) {
    // An inactive object runs no routines, as in the familiar engine.
    if (!IsAlive() || !_gameObject->activeInHierarchy()) return Coroutine();
    return Coroutine(Engine::Current().Routines().Start(this, std::move(routine)));
}

void Component::StopCoroutine(const Coroutine& routine) {
    Engine::Current().Routines().Stop(routine.State());
}
void Component::StopAllCoroutines() {
    Engine::Current().Routines().StopAll(this);
}

void Component::ScheduleInvoke(std::string name, std::function<void()> call, float seconds,
                               float repeatRate) {
    Engine::Current().Routines().Invoke(this, std::move(name), std::move(call), seconds, repeatRate);
}
void Component::CancelInvoke() {
    // Null, not an empty string, says that no name was given.
    Engine::Current().Routines().CancelInvoke(this, nullptr);
}
void Component::CancelInvoke(const std::string& name) {
    Engine::Current().Routines().CancelInvoke(this, &name);
}
bool Component::IsInvoking() const {
    return Engine::Current().Routines().IsInvoking(this, nullptr);
}
bool Component::IsInvoking(const std::string& name) const {
    return Engine::Current().Routines().IsInvoking(this, &name);
}

}  // namespace engine

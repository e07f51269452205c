/*
 * Remembers the object's pose at Start and restores it on request. DelayedReset waits in a
 * coroutine, updates the hub's flags and then calls PutBack, which does the move itself.
 */
#include "play/ObjectResetter.h"

#include "hub/MainManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"

namespace Vantor {

void ObjectResetter::Start() {
    originalPosition = transform().position();
    originalRotation = transform().rotation();
    _body = GetComponent<engine::Rigidbody>();
}

void ObjectResetter::DelayedReset(float delay) {
    StartCoroutine(ResetCoroutine(delay));
}

engine::Routine ObjectResetter::ResetCoroutine(float delay) {
    co_await engine::WaitForSeconds(delay);
    engine::Log::Info("RESET");
    MainManager* hub = MainManager::Instance();
    hub->bCrashed = false;
    hub->bLostLife = true;
    PutBack();
}

void ObjectResetter::PutBack() {
    transform().SetPosition(originalPosition);
    transform().SetRotation(originalRotation);
    // The body gets the same pose as the transform, and both velocities are cleared so the old
    // motion does not carry on from the start pose.
    if (_body) {
        _body->SetPosition(originalPosition);
        _body->SetRotation(originalRotation);
        _body->SetVelocity(engine::Vector3::zero());
        _body->SetAngularVelocity(engine::Vector3::zero());
    }
}

}  // namespace Vantor

/*
 * Judges, once per physics step, whether the aeroplane is stuck, and crashes it when either of two
 * clocks fills. The collision callbacks only stamp the times of the last hull touch and the last
 * scenery touch; FixedUpdate combines those stamps with speed and up axis, then advances or clears
 * each clock. A granted revive asks the same two questions but skips the clocks and resets the
 * object.
 */
#include "play/StrandedWatch.h"

#include <algorithm>

#include "hub/GameplayEvents.h"
#include "hub/MainManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "play/CrashController.h"
#include "play/ObjectResetter.h"

namespace Vantor {

void StrandedWatch::Start() {
    _body = GetComponent<engine::Rigidbody>();
    _crash = GetComponent<CrashController>();
}

void StrandedWatch::OnEnable() {
    ReviveEvents::OnReviveGranted.Attach(this, &StrandedWatch::HandleReviveGranted);
}

void StrandedWatch::OnDisable() {
    ReviveEvents::OnReviveGranted.Detach(this, &StrandedWatch::HandleReviveGranted);
}

void StrandedWatch::OnCollisionEnter(const engine::Collision& collision) {
    Seen(collision);
}

void StrandedWatch::OnCollisionStay(const engine::Collision& collision) {
    Seen(collision);
}

void StrandedWatch::Seen(const engine::Collision& collision) {
    const auto& contacts = collision.contacts();
    const bool hull = std::any_of(contacts.begin(), contacts.end(), CrashController::IsHull);
    if (!hull || !collision.collider()) return;
    _lastTouch = engine::Time::time();
    // Scenery also counts as a plain touch, so this stamp is never newer than _lastTouch.
    if (CrashController::IsScenery(*collision.collider())) _lastSceneryTouch = _lastTouch;
}

bool StrandedWatch::Touching(float since) const {
    // The stamps start far in the past, so this is false until a first contact.
    return engine::Time::time() - since <= contactMemorySeconds;
}

bool StrandedWatch::Stopped() const {
    return Touching(_lastSceneryTouch) && _body && _body->velocity().magnitude() < stoppedSpeed;
}

bool StrandedWatch::Upset() const {
    return Touching(_lastTouch) && transform().up().y < upsetUp;
}

void StrandedWatch::FixedUpdate() {
    // A body asleep reports no contacts, but keeps those it fell asleep in.
    if (_body && _body->IsSleeping()) {
        const float now = engine::Time::time();
        // Renewing only a stamp that is still fresh keeps a sleeping body's clocks running without
        // inventing a contact it never had.
        if (Touching(_lastTouch)) _lastTouch = now;
        if (Touching(_lastSceneryTouch)) _lastSceneryTouch = now;
    }
    const MainManager* hub = MainManager::Instance();
    if (hub->bPaused || hub->bFailed || hub->bCrashed) {
        _stoppedFor = _upsetFor = 0.0f;
        return;
    }
    const float dt = engine::Time::fixedDeltaTime();
    // The clocks don't add up: one second stopped followed by one second upset is no crash at the
    // default grace.
    _stoppedFor = Stopped() ? _stoppedFor + dt : 0.0f;
    _upsetFor = Upset() ? _upsetFor + dt : 0.0f;
    if (std::max(_stoppedFor, _upsetFor) < graceSeconds) return;
    engine::Log::Info(_upsetFor >= graceSeconds ? "StrandedWatch: on its back or side"
                                                : "StrandedWatch: stopped against scenery");
    // Cleared first, so another crash needs a full grace period again.
    _stoppedFor = _upsetFor = 0.0f;
    if (_crash) _crash->Crash();
}

void StrandedWatch::HandleReviveGranted() {
    if (!Stopped() && !Upset()) return;
    engine::Log::Info("StrandedWatch: revived where it cannot fly on");
    _stoppedFor = _upsetFor = 0.0f;
    if (auto* resetter = GetComponent<ObjectResetter>()) resetter->PutBack();
}

}  // namespace Vantor

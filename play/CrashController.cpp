/*
 * Filters collisions down to those touching the collider object named "Collider", then compares
 * the impulse with two thresholds to choose the reactions. The crash flag is kept on the shared
 * MainManager, so further crashes are ignored for as long as it stays set there.
 */
#include "play/CrashController.h"

#include "hub/MainManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/render/NoiseAndScratches.h"
#include "play/ObjectResetter.h"

namespace Vantor {

void CrashController::Start() {
    _soundSource = GetComponent<engine::AudioSource>();
    m_MainManager = MainManager::Instance();
}

void CrashController::OnCollisionEnter(const engine::Collision& collision) {
    engine::Log::Info("CrashController OnCollisionEnter: " + collision.gameObject().name);
    const auto& contacts = collision.contacts();
    if (contacts.empty()) return;
    bool mainColliderTouched = false;
    for (const auto& contact : contacts) {
        if (contact.thisCollider && contact.thisCollider->gameObject().name == "Collider") {
            mainColliderTouched = true;
            break;
        }
    }
    if (!mainColliderTouched) return;
    // The two tests are independent: with the default thresholds, an impulse of 12 registers a hit
    // and a crash, 7 only a hit, and exactly 5 neither.
    const float strength = collision.impulse().magnitude();
    if (strength > hitImpulse) RegisterHit();
    if (strength > crashImpulse) RegisterCrash();
}

void CrashController::RegisterHit() {
    engine::Log::Info("RegisterHit");
    if (_soundSource && _soundSource->isActiveAndEnabled()) _soundSource->PlayOneShot(crash);
    StartCoroutine(CollisionCameraAnimation());
}

engine::Routine CrashController::CollisionCameraAnimation() {
    engine::Ref<engine::NoiseAndScratches> noise(engine::FindObjectOfType<engine::NoiseAndScratches>());
    if (!noise) co_return;
    noise->SetEnabled(true);
    co_await engine::WaitForSeconds(1.0f);
    // The effect may have been destroyed during the wait, so the reference is tested again before
    // use.
    if (noise) noise->SetEnabled(false);
}

void CrashController::RegisterCrash() {
    engine::Log::Info("RegisterCrash");
    MainManager* hub = m_MainManager ? m_MainManager.get() : MainManager::Instance();
    if (hub->bCrashed) return;
    hub->bCrashed = true;
    if (_soundSource) _soundSource->PlayOneShot(hit);
    if (auto* resetter = GetComponent<ObjectResetter>()) resetter->DelayedReset(0.4f);
}

}  // namespace Vantor

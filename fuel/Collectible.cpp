/*
 * Takes a pickup from collected, through its effect and sound, to disposed, with a way back.
 * Collect hides the visuals, starts the effect and one sound and sets bCollected; Update then
 * polls until both have finished and calls Dispose. Dispose destroys the object or merely
 * deactivates it, and Restore refuses once it has been destroyed.
 */
#include "fuel/Collectible.h"

#include "fuel/ParticleScaler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/Captions.h"

namespace Vantor {

void Collectible::Awake() {
    if (PickupEffect) PickupEffect->gameObject().SetActive(false);
    // Remembered so that Restore doesn't switch on a shadow that was off to begin with.
    if (ShadowObject) bShadowWasActive = ShadowObject->activeSelf();
    bWasDestroyed = false;
    bCollected = false;
}

void Collectible::OnEnable() {
    for (auto& sound : PickupSounds) {
        if (sound) sound->gameObject().SetActive(false);
    }
}

void Collectible::Start() {
    // A pickup sets the whole game's frame rate to 60 (until then it is the platform's own):
    // intended, odd as its place is; nothing else sets it, so the rate stays once set.
    engine::Application::SetTargetFrameRate(60);
}

void Collectible::Collect() {
    // Repeat calls before a Restore do nothing, so OnCollected runs once per pickup.
    if (bCollected) return;
    if (PlayParticles && PickupEffect) {
        // Awake left the effect's object inactive, so it has to be switched on before it can play.
        PickupEffect->gameObject().SetActive(true);
        if (auto* scaler = PickupEffect->GetComponent<ParticleScaler>()) scaler->ApplyScale();
        PickupEffect->Play();
    }
    if (PlaySounds && !PickupSounds.empty()) {
        const int count = static_cast<int>(PickupSounds.size());
        const int index = count == 1 ? 0 : engine::Random::Range(0, count);
        if (auto& chosen = PickupSounds[static_cast<size_t>(index)]) {
            chosen->gameObject().SetActive(true);
            chosen->Play();
            Captions::Heard(chosen->clip);
        }
    }
    if (MeshObject) MeshObject->SetActive(false);
    if (ShadowObject) ShadowObject->SetActive(false);
    bCollected = true;
    InvokeAll(OnCollected);
}

// Unset effects and sounds count as finished, so a pickup with neither is disposed of at its next
// Update.
bool Collectible::EffectsFinished() const {
    const bool effectDone = !PickupEffect || !PickupEffect->IsAlive(true);
    for (const auto& sound : PickupSounds) {
        if (sound && sound->isPlaying()) return false;
    }
    return effectDone;
}

void Collectible::Update() {
    if (bCollected && EffectsFinished()) Dispose();
}

void Collectible::Dispose() {
    if (DestroyOnCollected) {
        engine::Destroy(&gameObject());
        return;
    }
    if (PickupEffect) PickupEffect->gameObject().SetActive(false);
    // bCollected stays set here: it tells Restore that the object may need reactivating.
    gameObject().SetActive(false);
    for (auto& sound : PickupSounds) {
        if (sound) sound->gameObject().SetActive(false);
    }
}

void Collectible::Restore() {
    if (bWasDestroyed) {
        engine::Log::Error("Collectible " + name() + " cannot be restored: its object was already destroyed");
        return;
    }
    // Disposing deactivated the collectible's own object; a restored pickup must be back in
    // the level to be seen and flown through again.
    if (bCollected) gameObject().SetActive(true);
    bCollected = false;
    if (MeshObject) MeshObject->SetActive(true);
    if (ShadowObject && bShadowWasActive) ShadowObject->SetActive(true);
    // Comes last, so listeners such as PickupSphere, which accepts the aeroplane again from here,
    // find the pickup already reset.
    InvokeAll(OnRestored);
}

void Collectible::OnDestroy() {
    bWasDestroyed = true;
    InvokeAll(OnDestroyed);
}

void Collectible::InvokeAll(const CallbackFunction& callbacks) {
    // A callback must not add to or remove from the list being run, as that would invalidate this
    // iteration.
    for (const auto& callback : callbacks) {
        if (callback) callback(gameObject());
    }
}

}  // namespace Vantor

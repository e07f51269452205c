/*
 * Turns three game events into one-shot clips, all played through PlayOnce, which also passes each
 * clip to Captions.
 */
#include "presentation/SfxController.h"

#include "hub/GameplayEvents.h"
#include "platform/audio/AudioSource.h"
#include "presentation/Captions.h"

namespace Vantor {

void SfxController::OnEnable() {
    if (!audioSource) {
        // Without a source the component switches itself off and returns before subscribing to any
        // event.
        SetEnabled(false);
        return;
    }
    FuelEvents::OnFuelLowEvent.Attach(this, &SfxController::HandleFuelLow);
    FuelEvents::OnFuelEmptyEvent.Attach(this, &SfxController::HandleFuelEmpty);
    ReviveEvents::OnReviveGranted.Attach(this, &SfxController::HandleRevive);
}

void SfxController::OnDisable() {
    FuelEvents::OnFuelLowEvent.Detach(this, &SfxController::HandleFuelLow);
    FuelEvents::OnFuelEmptyEvent.Detach(this, &SfxController::HandleFuelEmpty);
    ReviveEvents::OnReviveGranted.Detach(this, &SfxController::HandleRevive);
}

void SfxController::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip) {
    // A missing clip skips the caption too, so Captions hears only of clips handed to the source.
    if (!clip || !audioSource) return;
    audioSource->PlayOneShot(clip);
    Captions::Heard(clip);
}

void SfxController::HandleFuelLow() {
    PlayOnce(lowFuelSound);
}
void SfxController::HandleFuelEmpty() {
    PlayOnce(levelFailSound);
}
void SfxController::HandleRevive() {
    PlayOnce(userRevivedSound);
}

}  // namespace Vantor

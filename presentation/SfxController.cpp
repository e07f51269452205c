#include "presentation/SfxController.h"

#include "fuel/FuelController.h"
#include "platform/audio/AudioSource.h"
#include "play/RevivePermissionProvider.h"

namespace Vantor {

void SfxController::OnEnable() {
    if (!audioSource) {
        SetEnabled(false);
        return;
    }
    FuelController::OnFuelLowEvent.Attach(this, &SfxController::HandleFuelLow);
    FuelController::OnFuelEmptyEvent.Attach(this, &SfxController::HandleFuelEmpty);
    RevivePermissionProvider::OnReviveGranted.Attach(this, &SfxController::HandleRevive);
}

void SfxController::OnDisable() {
    FuelController::OnFuelLowEvent.Detach(this, &SfxController::HandleFuelLow);
    FuelController::OnFuelEmptyEvent.Detach(this, &SfxController::HandleFuelEmpty);
    RevivePermissionProvider::OnReviveGranted.Detach(this, &SfxController::HandleRevive);
}

void SfxController::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip && audioSource) audioSource->PlayOneShot(clip);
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

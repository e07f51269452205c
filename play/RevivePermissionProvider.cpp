#include "play/RevivePermissionProvider.h"

#include "hub/MainManager.h"

namespace Vantor {

void RevivePermissionProvider::OnEnable() {
    OnReviveRequested.Attach(this, &RevivePermissionProvider::HandleReviveRequested);
}

void RevivePermissionProvider::OnDisable() {
    OnReviveRequested.Detach(this, &RevivePermissionProvider::HandleReviveRequested);
}

void RevivePermissionProvider::RequestRevive() {
    if (OnReviveRequested.HasHandlers()) OnReviveRequested.Raise();
}

void RevivePermissionProvider::GrantRevive() {
    if (OnReviveGranted.HasHandlers()) OnReviveGranted.Raise();
}

void RevivePermissionProvider::HandleReviveRequested() {
    if (bypassAdsProvider) {
        StartCoroutine(GrantAtEndOfFrame());
    } else {
        MainManager::Instance()->ShowRewardedAd();
    }
}

engine::Routine RevivePermissionProvider::GrantAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame();
    // A granted revive reopens the attempt; without the video route nobody else clears the
    // ended flag, and the revived player could never lose a life, fail or finish the level.
    MainManager::Instance()->bFailed = false;
    GrantRevive();
}

void RevivePermissionProvider::Update() {
    MainManager* hub = MainManager::Instance();
    if (hub->bGrantRevive) {
        GrantRevive();
        hub->bGrantRevive = false;
    }
}

}  // namespace Vantor

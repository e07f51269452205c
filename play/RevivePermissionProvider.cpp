#include "play/RevivePermissionProvider.h"

#include "hub/MainManager.h"
#include "platform/core/Log.h"

namespace Vantor {

void RevivePermissionProvider::OnEnable() {
    OnReviveRequested.Attach(this, &RevivePermissionProvider::HandleReviveRequested);
}

void RevivePermissionProvider::OnDisable() {
    OnReviveRequested.Detach(this, &RevivePermissionProvider::HandleReviveRequested);
}

void RevivePermissionProvider::RequestRevive() {
    MainManager* hub = MainManager::Instance();
    // A second press while the first is still being answered would start a second video and
    // a second music fade over the first.
    if (hub->bReviveRequested) {
        engine::Log::Info("RequestRevive ignored: a revive is already being asked for");
        return;
    }
    hub->bReviveRequested = true;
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
    MainManager* hub = MainManager::Instance();
    hub->bReviveRequested = false;
    if (!hub->bReviveOffered) {
        engine::Log::Info("GrantRevive ignored: no revive is on offer");
        co_return;
    }
    // A granted revive reopens the attempt; without the video route nobody else clears the
    // ended flag, and the revived player could never lose a life, fail or finish the level.
    hub->bFailed = false;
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

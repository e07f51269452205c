/*
 * Setup registers this component as the SDK's listener and initializes the SDK; ShowRewardedAd
 * then shows the placement or reports failure to the hub straight away. Once a video runs, the
 * listener events take over: the start pauses the game, and the finish turns the result into a hub
 * flag and restores the game. The registration has to be undone in OnDestroy, as the SDK would
 * otherwise call a destroyed object.
 */
#include "services/BraskVideoAdsManager.h"

#include "hub/MainManager.h"
#include "platform/ads/AdsSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

namespace {
const std::string kRewardedPlacement = "rewardedVideo";
}

BraskVideoAdsManager* BraskVideoAdsManager::Instance() {
    if (_instance) return _instance.get();
    if (auto* found = engine::FindObjectOfType<BraskVideoAdsManager>()) {
        _instance = found;
        return found;
    }
    engine::GameObject* object = engine::GameObject::Create("VideoAds Manager");
    auto* created = object->AddComponent<BraskVideoAdsManager>();
    _instance = created;
    engine::DontDestroyOnLoad(*object);
    return created;
}

void BraskVideoAdsManager::Setup() {
    engine::AdsSystem& ads = engine::AdsSystem::Current();
    engine::VideoAdsSdk& sdk = ads.VideoAds();
    // An SDK that is already initialized is left alone, so a repeated Setup does not register this
    // listener twice.
    if (sdk.isSupported() && !sdk.isInitialized()) {
        // Listening begins before Initialize, so events raised during initialization are not
        // missed.
        sdk.AddListener(this);
        _listeningTo = &sdk;
        sdk.Initialize(ads.settings.videoGameId, false);
    }
}

void BraskVideoAdsManager::OnDestroy() {
    // The SDK keeps a plain pointer to its listeners; only remove from the one still installed.
    engine::AdsSystem* ads = engine::Engine::Current().FindSystem<engine::AdsSystem>();
    // The remembered pointer may outlive its SDK, so its address is compared with the installed
    // one before it is used; a replaced SDK is never touched through it.
    if (ads && _listeningTo == &ads->VideoAds()) _listeningTo->RemoveListener(this);
    _listeningTo = nullptr;
}

void BraskVideoAdsManager::ShowRewardedAd() {
    // Set before Show, because the finish handler passes results to the hub only while this is
    // true.
    isRewarded = true;
    engine::VideoAdsSdk& sdk = engine::AdsSystem::Current().VideoAds();
    if (sdk.IsReady(kRewardedPlacement)) {
        sdk.Show(kRewardedPlacement);
    } else {
        // With no video ready no event will follow, so the failure is reported here; nothing was
        // paused, so nothing needs restoring.
        MainManager::Instance()->isVideoFailed = true;
    }
}

void BraskVideoAdsManager::PauseGame() {
    _pause.Begin();
    // Kept for readers of the field; the restore uses the volume held in the pause itself.
    lastAudioVolume = _pause.savedVolume();
}

void BraskVideoAdsManager::RestoreGame() {
    _pause.End();
}

void BraskVideoAdsManager::OnVideoAdsReady(const std::string& placementId) {
    engine::Log::Info("OnVideoAdsReady: " + placementId);
}

void BraskVideoAdsManager::OnVideoAdsDidError(const std::string& message) {
    engine::Log::Info("OnVideoAdsDidError: " + message);
}

void BraskVideoAdsManager::OnVideoAdsDidStart(const std::string& placementId) {
    engine::Log::Info("OnVideoAdsDidStart: " + placementId);
    PauseGame();
}

// Only a video watched to its end counts as completed; a skipped one is reported to the hub just
// like a failed one.
void BraskVideoAdsManager::OnVideoAdsDidFinish(const std::string& placementId, engine::ShowResult result) {
    engine::Log::Info("OnVideoAdsDidFinish: " + placementId + " " + engine::ToString(result));
    switch (result) {
        case engine::ShowResult::Failed:
            engine::Log::Info("VIDEOADS: The ad failed to be shown.");
            if (isRewarded) MainManager::Instance()->isVideoFailed = true;
            break;
        case engine::ShowResult::Skipped:
            engine::Log::Info("VIDEOADS: The ad was skipped before reaching the end.");
            if (isRewarded) MainManager::Instance()->isVideoFailed = true;
            break;
        case engine::ShowResult::Finished:
            engine::Log::Info("VIDEOADS: The ad was successfully shown.");
            if (isRewarded) MainManager::Instance()->isVideoCompleted = true;
            break;
    }
    // Runs for every result, and has no effect when the video failed before it started, since no
    // pause is in force then.
    RestoreGame();
}

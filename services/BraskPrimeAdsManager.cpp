/*
 * Init creates and loads a rewarded ad, and ShowRewardedAd then chooses between it and the
 * fallback manager. While the primary ad is up, its events drive the rest: opening pauses the
 * game, a failed show or a close restores it, and the outcome is left in the hub's flags. An ad
 * object serves one showing, so the close handler builds and loads the next. Before Init there is
 * no ad, and each request goes to the fallback.
 */
#include "services/BraskPrimeAdsManager.h"

#include "hub/MainManager.h"
#include "platform/ads/AdsSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "services/BraskVideoAdsManager.h"
#include "services/NumberText.h"

BraskPrimeAdsManager* BraskPrimeAdsManager::Instance() {
    if (_instance) return _instance.get();
    if (auto* found = engine::FindObjectOfType<BraskPrimeAdsManager>()) {
        _instance = found;
        return found;
    }
    engine::GameObject* object = engine::GameObject::Create("PrimeAds Manager");
    auto* created = object->AddComponent<BraskPrimeAdsManager>();
    _instance = created;
    engine::DontDestroyOnLoad(*object);
    return created;
}

void BraskPrimeAdsManager::Init() {
    engine::MobileAdsSdk& sdk = engine::AdsSystem::Current().MobileAds();
    sdk.SetiOSAppPauseOnBackground(true);
    sdk.Initialize([](const engine::InitializationStatus&) {});
    // The unit id must be set before SetupRewardedAd, which creates the ad from it. Loading does
    // not wait for the initialization callback, which is empty.
    rewardedAdUnitId = engine::AdsSystem::Current().settings.rewardedAdUnitId;
    SetupRewardedAd();
}

void BraskPrimeAdsManager::SetupRewardedAd() {
    rewardedAd = engine::AdsSystem::Current().MobileAds().CreateRewardedAd(rewardedAdUnitId);
    // Handlers are attached before LoadAd, so even a result reported at once finds them in place.
    rewardedAd->OnAdLoaded.Attach(this, &BraskPrimeAdsManager::HandleRewardedAdLoaded);
    rewardedAd->OnAdFailedToLoad.Attach(this, &BraskPrimeAdsManager::HandleRewardedAdFailedToLoad);
    rewardedAd->OnAdOpening.Attach(this, &BraskPrimeAdsManager::HandleRewardedAdOpening);
    rewardedAd->OnAdFailedToShow.Attach(this, &BraskPrimeAdsManager::HandleRewardedAdFailedToShow);
    rewardedAd->OnUserEarnedReward.Attach(this, &BraskPrimeAdsManager::HandleUserEarnedReward);
    rewardedAd->OnAdClosed.Attach(this, &BraskPrimeAdsManager::HandleRewardedAdClosed);
    rewardedAd->LoadAd(CreateAdRequest());
}

engine::AdRequest BraskPrimeAdsManager::CreateAdRequest() {
    return engine::AdRequest::Builder().AddTestDevice("SIMULATOR").Build();
}

void BraskPrimeAdsManager::ShowRewardedAd() {
    // Alternates with the fallback while the primary keeps a loaded ad.
    if (!rewardedAd || !rewardedAd->IsLoaded() || isPrimeAdsRewardedShowned) {
        // Clearing the flag gives the primary the next turn. With an ad loaded each time, requests
        // go primary, fallback, primary; if the primary had nothing loaded, it is tried again on
        // the next request.
        isPrimeAdsRewardedShowned = false;
        BraskVideoAdsManager::Instance()->ShowRewardedAd();
        return;
    }
    isPrimeAdsRewardedShowned = true;
    rewardedAd->Show();
}

void BraskPrimeAdsManager::PauseGame() {
    _pause.Begin();
    // A copy of the volume from before the mute; RestoreGame does not read it, as AdPause restores
    // from its own.
    lastAudioVolume = _pause.savedVolume();
}

void BraskPrimeAdsManager::RestoreGame() {
    _pause.End();
}

void BraskPrimeAdsManager::HandleRewardedAdLoaded() {
    engine::Log::Info("PRIMEADS: HandleRewardedAdLoaded event received");
}

void BraskPrimeAdsManager::HandleRewardedAdFailedToLoad(const std::string& message) {
    engine::Log::Info("PRIMEADS: HandleRewardedAdFailedToLoad event received with message: " + message);
}

void BraskPrimeAdsManager::HandleRewardedAdOpening() {
    engine::Log::Info("PRIMEADS: HandleRewardedAdOpening event received");
    PauseGame();
}

void BraskPrimeAdsManager::HandleRewardedAdFailedToShow(const std::string& message) {
    engine::Log::Info("PRIMEADS: HandleRewardedAdFailedToShow event received with message: " + message);
    // The game is restored before the hub is told, so the time scale and volume are back when the
    // flag goes up.
    RestoreGame();
    MainManager::Instance()->isVideoFailed = true;
}

void BraskPrimeAdsManager::HandleUserEarnedReward(const engine::Reward& reward) {
    engine::Log::Info("PRIMEADS: HandleRewardedAdRewarded event received for " + NumberText(reward.amount) +
                      " " + reward.type);
    // The SDK pays the reward while its video is still on screen. Handing it on now would
    // revive the flight behind the video, so it waits for the close.
    if (_pause.active()) {
        _rewardEarned = true;
        return;
    }
    // With no pause in force there is no close to wait for, so the reward goes to the hub at once.
    MainManager::Instance()->isVideoCompleted = true;
}

void BraskPrimeAdsManager::HandleRewardedAdClosed() {
    engine::Log::Info("PRIMEADS: HandleRewardedAdClosed event received");
    RestoreGame();
    MainManager* hub = MainManager::Instance();
    if (_rewardEarned) {
        // Cleared as it is handed on, so one reward cannot be paid again when a later video
        // closes.
        _rewardEarned = false;
        hub->isVideoCompleted = true;
    }
    hub->isVideoFailed = true;
    // Starts loading the next ad now, to give it time before the next request.
    SetupRewardedAd();
}

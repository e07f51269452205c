#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/ads/RewardedAd.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "services/AdPause.h"

// The primary half of the rewarded-video broker: shows the primary SDK's rewarded ad and
// hands every other request to the fallback (BraskVideoAdsManager). Results reach gameplay
// only through the hub's isVideoCompleted / isVideoFailed.
class BraskPrimeAdsManager : public engine::Component {
public:
    std::shared_ptr<engine::RewardedAd> rewardedAd;
    std::string rewardedAdUnitId;
    bool isPrimeAdsRewardedShowned = false;
    float lastAudioVolume = 0.0f;

    // The remembered manager, else the first active one in the loaded scenes, else a new
    // "PrimeAds Manager" object that survives scene loads. Never null.
    static BraskPrimeAdsManager* Instance();

    void Init();
    void ShowRewardedAd();

private:
    void SetupRewardedAd();
    engine::AdRequest CreateAdRequest();
    void PauseGame();
    void RestoreGame();

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward(const engine::Reward& reward);
    void HandleRewardedAdClosed();

    // The game as it was when the video opened; a result with no opening before it changes
    // nothing (restoring a volume nobody saved, 0 before the first video, would mute the game).
    Vantor::AdPause _pause;
    // A reward paid while the video was still on screen, handed on at its close.
    bool _rewardEarned = false;

    static inline engine::Ref<BraskPrimeAdsManager> _instance;
};

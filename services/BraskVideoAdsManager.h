#pragma once

#include <string>

#include "platform/ads/VideoAdsSdk.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "services/AdPause.h"

// The fallback half of the rewarded-video broker, and the second video SDK's listener.
class BraskVideoAdsManager : public engine::Component, public engine::VideoAdsListener {
public:
    float lastAudioVolume = 0.0f;
    bool isRewarded = false;

    // The remembered manager, else the first active one in the loaded scenes, else a new
    // "VideoAds Manager" object that survives scene loads. Never null.
    static BraskVideoAdsManager* Instance();

    void Setup();
    void ShowRewardedAd();

    void OnVideoAdsReady(const std::string& placementId) override;
    void OnVideoAdsDidError(const std::string& message) override;
    void OnVideoAdsDidStart(const std::string& placementId) override;
    void OnVideoAdsDidFinish(const std::string& placementId, engine::ShowResult result) override;

    void OnDestroy() override;

private:
    void PauseGame();
    void RestoreGame();

    // See BraskPrimeAdsManager: a finish with no start before it changes nothing.
    Vantor::AdPause _pause;
    engine::VideoAdsSdk* _listeningTo = nullptr;

    static inline engine::Ref<BraskVideoAdsManager> _instance;
};

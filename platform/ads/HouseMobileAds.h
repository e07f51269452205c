#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdsSettings.h"
#include "platform/ads/MobileAdsSdk.h"
#include "platform/core/Ref.h"

namespace engine {

class HouseAdOverlay;

// The local primary network: every ad unit fills after a short delay with a house "video"
// (HouseAdOverlay) that pays its reward when watched to the end. Works offline.
class HouseMobileAds : public MobileAdsSdk {
public:
    explicit HouseMobileAds(const AdsSettings& settings) : _settings(settings) {}

    void SetiOSAppPauseOnBackground(bool pause) override { _pauseOnBackground = pause; }
    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

    bool pauseOnBackground() const { return _pauseOnBackground; }
    bool initialized() const { return _initialized; }

private:
    const AdsSettings& _settings;
    bool _pauseOnBackground = false;
    bool _initialized = false;
};

// One house rewarded ad; single use, like the SDK's own.
class HouseRewardedAd : public RewardedAd {
public:
    HouseRewardedAd(std::string adUnitId, const AdsSettings& settings)
        : RewardedAd(std::move(adUnitId)), _settings(settings) {}

    void LoadAd(const AdRequest& request) override;
    bool IsLoaded() const override { return _state == State::Loaded; }
    void Show() override;

    // The overlay of this ad while it shows, else null.
    HouseAdOverlay* overlay() const;
    const AdRequest& lastRequest() const { return _request; }

private:
    enum class State { Idle, Loading, Loaded, Showing, Used };
    const AdsSettings& _settings;
    State _state = State::Idle;
    AdRequest _request;
    Ref<HouseAdOverlay> _overlay;
};

}  // namespace engine

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/core/Event.h"

namespace engine {

// What a watched rewarded ad pays.
struct Reward {
    std::string type;
    double amount = 0.0;
};

// One rewarded ad of the primary advertising SDK: load it, ask whether it is loaded, show
// it once. Its events arrive on the main thread in a later frame than the call that caused
// them, as they would from a real SDK. An ad nobody holds any more raises nothing.
class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
public:
    explicit RewardedAd(std::string adUnitId) : _adUnitId(std::move(adUnitId)) {}
    virtual ~RewardedAd() = default;
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    Event<> OnAdLoaded;
    Event<const std::string&> OnAdFailedToLoad;  // the SDK's message
    Event<> OnAdOpening;
    Event<const std::string&> OnAdFailedToShow;  // the SDK's message
    Event<const Reward&> OnUserEarnedReward;
    Event<> OnAdClosed;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    const std::string& adUnitId() const { return _adUnitId; }

protected:
    // Raises on the main thread after the given real seconds, if the ad is still held then.
    void RaiseLater(std::function<void(RewardedAd&)> raise, float realSeconds = 0.0f);

private:
    std::string _adUnitId;
};

}  // namespace engine

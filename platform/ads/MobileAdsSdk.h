#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/RewardedAd.h"

namespace engine {

struct InitializationStatus {
    bool ready = true;
};

// The primary mobile advertising SDK: rewarded-video ads by ad unit.
class MobileAdsSdk {
public:
    virtual ~MobileAdsSdk() = default;

    // Whether the application pauses while an ad covers it (the iOS option).
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    // The completion arrives on the main thread in a later frame.
    virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
};

}  // namespace engine

#include "platform/ads/RewardedAd.h"

#include <utility>

#include "platform/ads/MainThreadQueue.h"

namespace engine {

void RewardedAd::RaiseLater(std::function<void(RewardedAd&)> raise, float realSeconds) {
    std::weak_ptr<RewardedAd> weak = weak_from_this();
    auto deliver = [weak, raise = std::move(raise)] {
        // Held for the whole raise: a handler may drop its own reference to this ad.
        if (std::shared_ptr<RewardedAd> ad = weak.lock()) raise(*ad);
    };
    if (realSeconds > 0.0f) {
        MainThreadQueue::Current().PostAfter(realSeconds, std::move(deliver));
    } else {
        MainThreadQueue::Current().Post(std::move(deliver));
    }
}

}  // namespace engine

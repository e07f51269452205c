#include "platform/ads/AdsSystem.h"

#include "platform/ads/HouseMobileAds.h"
#include "platform/ads/HouseVideoAds.h"
#include "platform/ads/MainThreadQueue.h"

namespace engine {

AdsSystem::AdsSystem(Engine& engine) {
    // The queue is created here, on the main thread, before any SDK can post to it.
    engine.System<MainThreadQueue>();
}

MobileAdsSdk& AdsSystem::MobileAds() {
    if (!_mobileAds) _mobileAds = std::make_unique<HouseMobileAds>(settings);
    return *_mobileAds;
}

VideoAdsSdk& AdsSystem::VideoAds() {
    if (!_videoAds) _videoAds = std::make_unique<HouseVideoAds>(settings);
    return *_videoAds;
}

}  // namespace engine

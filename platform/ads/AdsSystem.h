#pragma once

#include <memory>

#include "platform/ads/AdsSettings.h"
#include "platform/ads/MobileAdsSdk.h"
#include "platform/ads/VideoAdsSdk.h"
#include "platform/core/Engine.h"

namespace engine {

// Where the game finds its advertising SDKs. Unless another is installed, each is the local
// house network, so the whole rewarded-video flow works offline.
class AdsSystem : public EngineSystem {
public:
    explicit AdsSystem(Engine& engine);

    static AdsSystem& Current() { return Engine::Current().System<AdsSystem>(); }

    // Read by the house networks when they act; set before the first ad is requested.
    AdsSettings settings;

    MobileAdsSdk& MobileAds();
    VideoAdsSdk& VideoAds();

    // Replace the SDKs (tests install fakes; a platform build installs a real SDK's adapter).
    // Returns the installed object for convenience.
    template <class T>
    T& InstallMobileAds(std::unique_ptr<T> sdk) {
        T& ref = *sdk;
        _mobileAds = std::move(sdk);
        return ref;
    }
    template <class T>
    T& InstallVideoAds(std::unique_ptr<T> sdk) {
        T& ref = *sdk;
        _videoAds = std::move(sdk);
        return ref;
    }

private:
    std::unique_ptr<MobileAdsSdk> _mobileAds;
    std::unique_ptr<VideoAdsSdk> _videoAds;
};

}  // namespace engine

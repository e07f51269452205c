#pragma once

#include <set>
#include <string>

#include "platform/ads/AdsSettings.h"
#include "platform/ads/VideoAdsSdk.h"
#include "platform/core/Ref.h"

namespace engine {

class HouseAdOverlay;

// The local second video network. Once initialised, its placements (the settings' list, or
// any name when the list is empty) become ready after the fill delay, play a house "video"
// (HouseAdOverlay) and refill after the same delay. Closing before the end is a skip.
class HouseVideoAds : public VideoAdsSdk {
public:
    explicit HouseVideoAds(const AdsSettings& settings) : _settings(settings) {}

    bool isSupported() const override { return true; }
    bool isInitialized() const override { return _initialized; }
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId) override;

    const std::string& gameId() const { return _gameId; }
    bool testMode() const { return _testMode; }
    HouseAdOverlay* overlay() const { return _overlay.get(); }

private:
    bool Serves(const std::string& placementId) const;
    void Refill(const std::string& placementId);

    const AdsSettings& _settings;
    bool _initialized = false;
    bool _filled = false;  // the network has ads; individual placements wait in _emptied after a show
    std::string _gameId;
    bool _testMode = false;
    std::set<std::string> _emptied;
    Ref<HouseAdOverlay> _overlay;
    std::shared_ptr<bool> _token = std::make_shared<bool>(true);
};

}  // namespace engine

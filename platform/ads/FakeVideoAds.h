#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/ads/VideoAdsSdk.h"

namespace engine {

// A scriptable second video SDK for tests. Notices go through the main-thread queue.
class FakeVideoAds : public VideoAdsSdk {
public:
    bool supported = true;
    bool initialized = false;
    // Placements that answer ready; `allReady` makes every placement ready.
    std::set<std::string> readyPlacements;
    bool allReady = false;
    // How a show ends. With startsFirst the start notice comes before the finish; a failed
    // show of a real SDK usually has none. `hold` sends only the start: the test finishes it.
    ShowResult result = ShowResult::Finished;
    bool startsFirst = true;
    bool hold = false;

    bool isSupported() const override { return supported; }
    bool isInitialized() const override { return initialized; }
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId) override;

    std::vector<std::string> initializedWith;  // game ids
    bool lastTestMode = true;
    std::vector<std::string> shows;

    // Sends notices by hand.
    void SendReady(const std::string& placementId) { NotifyReady(placementId); }
    void SendError(const std::string& message) { NotifyError(message); }
    void SendStart(const std::string& placementId) { NotifyStart(placementId); }
    void SendFinish(const std::string& placementId, ShowResult r) { NotifyFinish(placementId, r); }
};

}  // namespace engine

/*
 * Simulates a video network whose placements empty and refill on a timer. Initialize starts one
 * fill delay for the whole network; Show marks its placement empty, opens the overlay and, on
 * close, sends the result and starts the refill. Readiness also requires that no overlay is open,
 * so one video plays at a time. The delayed calls and the close callback hold a weak token that
 * expires with this object, and they check it before touching members.
 */
#include "platform/ads/HouseVideoAds.h"

#include <algorithm>
#include <memory>

#include "platform/ads/HouseAdOverlay.h"
#include "platform/ads/MainThreadQueue.h"

namespace engine {

void HouseVideoAds::Initialize(const std::string& gameId, bool testMode) {
    if (_initialized) return;
    _initialized = true;
    _gameId = gameId;
    _testMode = testMode;
    std::weak_ptr<bool> token = _token;
    MainThreadQueue::Current().PostAfter(_settings.houseFillSeconds, [this, token] {
        if (token.expired()) return;
        _filled = true;
    });
    // With an empty list no ready notice is sent here, although every placement name turns ready
    // after the delay.
    for (const std::string& placement : _settings.videoPlacements) {
        NotifyReady(placement, _settings.houseFillSeconds);
    }
}

bool HouseVideoAds::Serves(const std::string& placementId) const {
    const auto& list = _settings.videoPlacements;
    return list.empty() || std::find(list.begin(), list.end(), placementId) != list.end();
}

bool HouseVideoAds::IsReady(const std::string& placementId) const {
    return _initialized && _filled && !_overlay && Serves(placementId) && !_emptied.contains(placementId);
}

void HouseVideoAds::Show(const std::string& placementId) {
    if (!IsReady(placementId)) {
        NotifyError("Placement " + placementId + " is not ready");
        // The error alone names no placement as a parameter, so a Failed finish follows for
        // callers waiting on this one.
        NotifyFinish(placementId, ShowResult::Failed);
        return;
    }
    _emptied.insert(placementId);
    NotifyStart(placementId);
    std::weak_ptr<bool> token = _token;
    _overlay = HouseAdOverlay::Open(
        "Video", _settings.houseVideoSeconds, nullptr, [this, token, placementId](bool watched) {
            if (token.expired()) return;
            NotifyFinish(placementId, watched ? ShowResult::Finished : ShowResult::Skipped);
            // The refill delay counts from the close, not from the start of the show.
            Refill(placementId);
        });
}

void HouseVideoAds::Refill(const std::string& placementId) {
    std::weak_ptr<bool> token = _token;
    MainThreadQueue::Current().PostAfter(_settings.houseFillSeconds, [this, token, placementId] {
        if (token.expired()) return;
        _emptied.erase(placementId);
    });
    NotifyReady(placementId, _settings.houseFillSeconds);
}

}  // namespace engine

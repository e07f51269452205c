/*
 * Records shows and initialisations for the test and answers from its public fields.
 */
#include "platform/ads/FakeVideoAds.h"

namespace engine {

void FakeVideoAds::Initialize(const std::string& gameId, bool testMode) {
    initialized = true;
    initializedWith.push_back(gameId);
    lastTestMode = testMode;
}

bool FakeVideoAds::IsReady(const std::string& placementId) const {
    return allReady || readyPlacements.contains(placementId);
}

void FakeVideoAds::Show(const std::string& placementId) {
    shows.push_back(placementId);
    if (startsFirst) NotifyStart(placementId);
    // With hold set, the test ends the show itself through SendFinish.
    if (!hold) NotifyFinish(placementId, result);
}

}  // namespace engine

/*
 * Plays scripted rewarded-ad events for tests. The SDK object makes ads that share its script;
 * loading or showing an ad picks events by the script's current values and queues them, so
 * handlers do not run inside the call itself. The loaded flag is set when the queued load event
 * runs and cleared at once by a show, so a test must step a frame between the two calls.
 */
#include "platform/ads/FakeMobileAds.h"

#include "platform/ads/MainThreadQueue.h"

namespace engine {

void FakeMobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    ++initializeCalls;
    if (onComplete) MainThreadQueue::Current().Post([onComplete] { onComplete(InitializationStatus{}); });
}

std::shared_ptr<RewardedAd> FakeMobileAds::CreateRewardedAd(const std::string& adUnitId) {
    auto ad = std::make_shared<FakeRewardedAd>(adUnitId, _script);
    createdAds.push_back(ad);
    return ad;
}

void FakeRewardedAd::LoadAd(const AdRequest& request) {
    loadRequests.push_back(request);
    // The outcome is fixed here, not when the event arrives: a script changed after this call
    // affects the next load only.
    if (_script->loads) {
        RaiseLoaded();
    } else {
        RaiseFailedToLoad(_script->loadError);
    }
}

void FakeRewardedAd::Show() {
    ++showCalls;
    if (!_loaded) {
        RaiseFailedToShow("The ad is not loaded.");
        return;
    }
    // Cleared before the outcome is chosen, so even FailToShow uses up the load, and a second Show
    // fails until another loaded event has run.
    _loaded = false;
    switch (_script->show) {
        case FakeMobileAds::ShowOutcome::RewardThenClose:
            RaiseOpening();
            RaiseReward(_script->reward);
            RaiseClosed();
            break;
        case FakeMobileAds::ShowOutcome::CloseWithoutReward:
            RaiseOpening();
            RaiseClosed();
            break;
        case FakeMobileAds::ShowOutcome::FailToShow:
            RaiseFailedToShow(_script->showError);
            break;
        case FakeMobileAds::ShowOutcome::Hold:
            RaiseOpening();
            break;
    }
}

void FakeRewardedAd::RaiseLoaded() {
    RaiseLater([](RewardedAd& ad) {
        static_cast<FakeRewardedAd&>(ad)._loaded = true;
        ad.OnAdLoaded.Raise();
    });
}

void FakeRewardedAd::RaiseFailedToLoad(const std::string& message) {
    // Captured by value, because the caller's string may be gone when the queue runs.
    RaiseLater([message](RewardedAd& ad) {
        static_cast<FakeRewardedAd&>(ad)._loaded = false;
        ad.OnAdFailedToLoad.Raise(message);
    });
}

void FakeRewardedAd::RaiseOpening() {
    RaiseLater([](RewardedAd& ad) { ad.OnAdOpening.Raise(); });
}

void FakeRewardedAd::RaiseFailedToShow(const std::string& message) {
    RaiseLater([message](RewardedAd& ad) { ad.OnAdFailedToShow.Raise(message); });
}

void FakeRewardedAd::RaiseReward(const Reward& reward) {
    RaiseLater([reward](RewardedAd& ad) { ad.OnUserEarnedReward.Raise(reward); });
}

void FakeRewardedAd::RaiseClosed() {
    RaiseLater([](RewardedAd& ad) { ad.OnAdClosed.Raise(); });
}

}  // namespace engine

/*
 * Takes each rewarded ad through one show without a network. An ad moves from Idle through
 * Loading, Loaded and Showing to Used, and this state decides which calls are accepted. Loading
 * waits for a delayed event; showing opens an overlay whose two callbacks raise the reward and the
 * close.
 */
#include "platform/ads/HouseMobileAds.h"

#include <utility>

#include "platform/ads/HouseAdOverlay.h"
#include "platform/ads/MainThreadQueue.h"

namespace engine {

void HouseMobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    _initialized = true;
    if (onComplete) MainThreadQueue::Current().Post([onComplete] { onComplete(InitializationStatus{}); });
}

std::shared_ptr<RewardedAd> HouseMobileAds::CreateRewardedAd(const std::string& adUnitId) {
    return std::make_shared<HouseRewardedAd>(adUnitId, _settings);
}

void HouseRewardedAd::LoadAd(const AdRequest& request) {
    if (_state == State::Showing || _state == State::Used) {
        RaiseLater([](RewardedAd& ad) { ad.OnAdFailedToLoad.Raise("The ad has already been shown."); });
        return;
    }
    _request = request;
    // A call during a pending load replaces the request but starts no second delay. A call on a
    // loaded ad goes back to Loading, so IsLoaded is false until the delay has passed again.
    if (_state == State::Loading) return;
    _state = State::Loading;
    RaiseLater(
        [](RewardedAd& ad) {
            auto& self = static_cast<HouseRewardedAd&>(ad);
            if (self._state != State::Loading) return;
            self._state = State::Loaded;
            ad.OnAdLoaded.Raise();
        },
        _settings.houseFillSeconds);
}

void HouseRewardedAd::Show() {
    if (_state != State::Loaded) {
        RaiseLater([](RewardedAd& ad) { ad.OnAdFailedToShow.Raise("The ad is not loaded."); });
        return;
    }
    _state = State::Showing;
    RaiseLater([](RewardedAd& ad) { ad.OnAdOpening.Raise(); });
    // The overlay's callbacks do not keep the ad alive: if the game drops it during the video,
    // neither reward nor close is raised.
    std::weak_ptr<RewardedAd> weak = weak_from_this();
    // Copied now, so settings changed during the video do not alter its reward.
    const Reward reward{_settings.houseRewardType, _settings.houseRewardAmount};
    _overlay = HouseAdOverlay::Open(
        "Rewarded video", _settings.houseVideoSeconds,
        [weak, reward] {
            if (auto ad = weak.lock()) {
                static_cast<HouseRewardedAd&>(*ad).RaiseLater(
                    [reward](RewardedAd& a) { a.OnUserEarnedReward.Raise(reward); });
            }
        },
        [weak](bool) {
            if (auto ad = weak.lock()) {
                auto& self = static_cast<HouseRewardedAd&>(*ad);
                // Closing uses the ad up whether or not it was watched; a later LoadAd fails.
                self._state = State::Used;
                self.RaiseLater([](RewardedAd& a) { a.OnAdClosed.Raise(); });
            }
        });
}

HouseAdOverlay* HouseRewardedAd::overlay() const {
    return _overlay.get();
}

}  // namespace engine

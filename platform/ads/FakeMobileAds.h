#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/MobileAdsSdk.h"

namespace engine {

class FakeRewardedAd;

// A scriptable primary SDK for tests. Ads read the script when they load and when they
// show, so a test may change it between requests. Every event goes through the main-thread
// queue, as a real SDK's would: step a frame to see it.
class FakeMobileAds : public MobileAdsSdk {
public:
    FakeMobileAds() = default;
    FakeMobileAds(const FakeMobileAds&) = delete;
    FakeMobileAds& operator=(const FakeMobileAds&) = delete;

    enum class ShowOutcome {
        RewardThenClose,     // opening, reward, closed
        CloseWithoutReward,  // opening, closed: the player skipped
        FailToShow,          // failed to show, with showError
        Hold,                // opening only; the test raises the rest on the ad
    };
    struct Script {
        bool loads = true;  // else the load fails with loadError
        std::string loadError = "No fill";
        ShowOutcome show = ShowOutcome::RewardThenClose;
        std::string showError = "Internal error";
        Reward reward{"Coins", 10.0};
    };

private:
    std::shared_ptr<Script> _script = std::make_shared<Script>();

public:
    // Shared with the ads it creates, so an ad outliving this SDK still reads a script.
    Script& script = *_script;

    void SetiOSAppPauseOnBackground(bool pause) override { pauseOnBackground = pause; }
    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

    bool pauseOnBackground = false;
    int initializeCalls = 0;
    std::vector<std::shared_ptr<FakeRewardedAd>> createdAds;
    // The newest ad, or null before the first.
    FakeRewardedAd* latest() const { return createdAds.empty() ? nullptr : createdAds.back().get(); }
};

class FakeRewardedAd : public RewardedAd {
public:
    FakeRewardedAd(std::string adUnitId, std::shared_ptr<const FakeMobileAds::Script> script)
        : RewardedAd(std::move(adUnitId)), _script(std::move(script)) {}

    void LoadAd(const AdRequest& request) override;
    bool IsLoaded() const override { return _loaded; }
    void Show() override;

    std::vector<AdRequest> loadRequests;
    int showCalls = 0;

    // Raise single events by hand (queued like the scripted ones).
    void RaiseLoaded();
    void RaiseFailedToLoad(const std::string& message);
    void RaiseOpening();
    void RaiseFailedToShow(const std::string& message);
    void RaiseReward(const Reward& reward);
    void RaiseClosed();

private:
    std::shared_ptr<const FakeMobileAds::Script> _script;
    bool _loaded = false;
};

}  // namespace engine

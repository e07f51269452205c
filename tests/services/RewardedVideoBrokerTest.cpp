/*
 * Checks how a request for a rewarded video is routed between a primary and a fallback network,
 * and how its result gets back to the hub. Fakes stand in for both networks and for the game
 * services, so a test scripts what loads, what is shown and what is reported. It then sends the
 * request through the hub, steps frames and reads the outcome from the log, the fakes' records,
 * the clock and the volume. Tables that need unused networks install new fakes per case and set
 * the managers up again.
 */
#include <gtest/gtest.h>

#include <functional>

#include "hub/MainManager.h"
#include "platform/ads/AdsSystem.h"
#include "platform/ads/FakeMobileAds.h"
#include "platform/ads/FakeVideoAds.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/gameservices/FakeGameServices.h"
#include "platform/gameservices/FakeStoreReview.h"
#include "platform/gameservices/GameServicesSystem.h"
#include "services/BraskPrimeAdsManager.h"
#include "services/BraskVideoAdsManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::AudioListener;
using engine::FakeMobileAds;
using engine::ShowResult;
using engine::Time;
using Show = engine::FakeMobileAds::ShowOutcome;

// A hub started with fake advertising and game services; each request is stepped until
// the hub has handled its results, which the hub's logs then tell.
class BrokerTest : public testsupport::EngineTest {
protected:
    // The fakes go in before StartHub(), so the hub's start-up finds them. Ownership moves to the
    // two systems; the raw pointers kept here only follow the installed fakes, so a test that
    // installs another must point them at it before using them.
    BrokerTest() {
        auto& ads = engine::AdsSystem::Current();
        ads.settings.rewardedAdUnitId = "unit-from-settings";
        ads.settings.videoGameId = "game-from-settings";
        primary = &ads.InstallMobileAds(std::make_unique<FakeMobileAds>());
        video = &ads.InstallVideoAds(std::make_unique<engine::FakeVideoAds>());
        auto& services = engine::GameServicesSystem::Current();
        services.InstallGameServices(std::make_unique<engine::FakeGameServices>());
        services.InstallStoreReview(std::make_unique<engine::FakeStoreReview>());
    }

    void StartHubAndServices() {
        hub = StartHub();
        hub->bReviveOffered = true;  // a failure screen waits for the revive
        StepFrames(2);               // start-up, then the primary's first load result
    }

    // Clearing the log first makes later counts belong to this request alone. With a fake told to
    // hold its video, the request is still open on return, and the test has to send the result
    // itself.
    void Request() {
        log().Clear();
        hub->ShowRewardedAd();
        StepFrames(3);
    }

    // Sums over the ads created so far, because a closed ad is replaced by a new one and the
    // latest ad's count alone would lose the earlier shows. Callers take the difference between
    // two readings.
    int PrimaryShows() const {
        int n = 0;
        for (const auto& ad : primary->createdAds) n += ad->showCalls;
        return n;
    }

    FakeMobileAds* primary = nullptr;
    engine::FakeVideoAds* video = nullptr;
    MainManager* hub = nullptr;
};

// Records what had started by the time the fallback SDK was initialised.
class OrderWatchingVideoAds : public engine::FakeVideoAds {
public:
    // Called before the base class records the initialisation, so it sees the state at the moment
    // the call arrives. Left empty, the fake behaves as usual.
    std::function<void()> onInitialize;
    void Initialize(const std::string& gameId, bool testMode) override {
        if (onInitialize) onInitialize();
        FakeVideoAds::Initialize(gameId, testMode);
    }
};

TEST_F(BrokerTest, HubStartsBothAdManagersFromTheSettings) {
    auto& watched = engine::AdsSystem::Current().InstallVideoAds(std::make_unique<OrderWatchingVideoAds>());
    video = &watched;
    // Both start at values the expectations below reject, so the test also fails if the callback
    // never runs.
    int primaryInitsAtSetup = -1;
    bool servicesStartedAtSetup = true;
    watched.onInitialize = [&] {
        primaryInitsAtSetup = primary->initializeCalls;
        servicesStartedAtSetup = log().Contains("BraskGameServicesManager isAvailable: True");
    };
    StartHubAndServices();
    EXPECT_EQ(primaryInitsAtSetup, 1) << "the primary is initialised before the fallback";
    EXPECT_FALSE(servicesStartedAtSetup) << "game services start after both ad managers";
    // Stops the test on an empty log, where front() would be undefined.
    ASSERT_FALSE(log().Texts().empty());
    EXPECT_EQ(log().Texts().front(), "MainManager Start");
    EXPECT_TRUE(log().Contains("BraskGameServicesManager isAvailable: True"));
    EXPECT_TRUE(primary->pauseOnBackground);
    EXPECT_EQ(primary->initializeCalls, 1);
    // Asserted, because the next lines reach into this ad and its first load request.
    ASSERT_EQ(primary->createdAds.size(), 1u);
    EXPECT_EQ(primary->latest()->adUnitId(), "unit-from-settings");
    ASSERT_EQ(primary->latest()->loadRequests.size(), 1u);
    EXPECT_EQ(primary->latest()->loadRequests[0].testDevices(), std::vector<std::string>{"SIMULATOR"});
    EXPECT_TRUE(log().Contains("PRIMEADS: HandleRewardedAdLoaded event received"));
    EXPECT_EQ(BraskPrimeAdsManager::Instance()->rewardedAdUnitId, "unit-from-settings");

    EXPECT_EQ(video->initializedWith, std::vector<std::string>{"game-from-settings"});
    EXPECT_FALSE(video->lastTestMode);
    // Exactly one listener, so that a single finish event is handled once.
    EXPECT_EQ(video->ListenerCount(), 1);
    video->SendReady("rewardedVideo");
    video->SendError("No fill for placement");
    StepFrames(1);
    EXPECT_TRUE(log().Contains("OnVideoAdsReady: rewardedVideo"));
    EXPECT_TRUE(log().Contains("OnVideoAdsDidError: No fill for placement"));
    EXPECT_FALSE(hub->isVideoFailed || hub->isVideoCompleted) << "notices outside a result raise no flag";
    EXPECT_EQ(BraskPrimeAdsManager::Instance()->gameObject().name, "PrimeAds Manager");
    EXPECT_EQ(BraskVideoAdsManager::Instance()->gameObject().name, "VideoAds Manager");
}

// In both cases Setup() must neither initialise the network nor add its listener: the first
// network is not supported, the second is already running.
TEST_F(BrokerTest, FallbackSetupDoesNothingWhenUnsupportedOrAlreadyInitialised) {
    struct Case {
        bool supported, initialized;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        auto& fresh = engine::AdsSystem::Current().InstallVideoAds(std::make_unique<engine::FakeVideoAds>());
        fresh.supported = c.supported;
        fresh.initialized = c.initialized;
        BraskVideoAdsManager::Instance()->Setup();
        EXPECT_TRUE(fresh.initializedWith.empty());
        EXPECT_EQ(fresh.ListenerCount(), 0);
        // Requests still ask the placement and fail at once when it is not ready.
        hub = MainManager::Instance();
        // The new fake has no ready placement, and the flag is expected straight after the call
        // with no frame stepped. The hub has had no turn to handle it, so it is reset by hand
        // below for the next case.
        BraskVideoAdsManager::Instance()->ShowRewardedAd();
        EXPECT_TRUE(hub->isVideoFailed);
        hub->isVideoFailed = false;
    }
}

// Every route of a request ends in the hub: "GiveReward" for isVideoCompleted,
// "Reward Failed!" for isVideoFailed.
TEST_F(BrokerTest, EveryRouteOfARequestEndsWithAResultFlag) {
    enum Served { None, Primary, Fallback };
    // What one request must leave behind: which network showed a video, and how often each of the
    // hub's two result lines was logged.
    struct Expect {
        Served served;
        int rewards, failures;
    };
    // The requests of a case run one after another on the same fakes, so their order matters.
    // After a watched primary video the turns alternate; after one that failed to show, both later
    // requests go to the fallback. A watched primary video expects one line of each kind,
    // {Primary, 1, 1}, while a watched fallback expects the reward alone, {Fallback, 1, 0}. The
    // value 7 lies outside the named results, so its video is shown but neither line is expected.
    struct Case {
        const char* name;
        bool primaryLoads;
        Show primaryShow;
        bool fallbackReady;
        ShowResult fallbackResult;
        std::vector<Expect> requests;
    } cases[] = {
        {"primary watched and closed",
         true,
         Show::RewardThenClose,
         true,
         ShowResult::Finished,
         {{Primary, 1, 1}}},
        {"primary skipped", true, Show::CloseWithoutReward, true, ShowResult::Finished, {{Primary, 0, 1}}},
        {"primary fails to show, next falls back",
         true,
         Show::FailToShow,
         true,
         ShowResult::Finished,
         {{Primary, 0, 1}, {Fallback, 1, 0}, {Fallback, 1, 0}}},
        {"primary not loaded, fallback watched",
         false,
         Show::RewardThenClose,
         true,
         ShowResult::Finished,
         {{Fallback, 1, 0}, {Fallback, 1, 0}}},
        {"primary not loaded, fallback skipped",
         false,
         Show::RewardThenClose,
         true,
         ShowResult::Skipped,
         {{Fallback, 0, 1}}},
        {"primary not loaded, fallback failed",
         false,
         Show::RewardThenClose,
         true,
         ShowResult::Failed,
         {{Fallback, 0, 1}}},
        {"nothing ready anywhere", false, Show::RewardThenClose, false, ShowResult::Finished, {{None, 0, 1}}},
        {"alternation",
         true,
         Show::RewardThenClose,
         true,
         ShowResult::Finished,
         {{Primary, 1, 1}, {Fallback, 1, 0}, {Primary, 1, 1}, {Fallback, 1, 0}}},
        {"fallback not ready after a primary video",
         true,
         Show::RewardThenClose,
         false,
         ShowResult::Finished,
         {{Primary, 1, 1}, {None, 0, 1}, {Primary, 1, 1}}},
        {"fallback result of an unknown kind",
         false,
         Show::RewardThenClose,
         true,
         static_cast<ShowResult>(7),
         {{Fallback, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& ads = engine::AdsSystem::Current();
        primary = &ads.InstallMobileAds(std::make_unique<FakeMobileAds>());
        video = &ads.InstallVideoAds(std::make_unique<engine::FakeVideoAds>());
        // Scripted before Init() and the hub's start, so that the first load already follows the
        // case.
        primary->script.loads = c.primaryLoads;
        primary->script.show = c.primaryShow;
        if (c.fallbackReady) video->readyPlacements = {"rewardedVideo"};
        video->result = c.fallbackResult;
        auto* prime = BraskPrimeAdsManager::Instance();
        // This flag sits on the manager, not on the fake. Left true by an earlier case, it would
        // send the first request to the fallback.
        prime->isPrimeAdsRewardedShowned = false;
        prime->Init();
        // Called by hand so that the manager takes up this case's fake even though the hub may
        // have started in an earlier round.
        BraskVideoAdsManager::Instance()->Setup();
        StartHubAndServices();
        for (std::size_t i = 0; i < c.requests.size(); ++i) {
            SCOPED_TRACE("request " + std::to_string(i + 1));
            // Both counts grow from request to request, so the share of this one is the difference
            // between before and after.
            const int primaryBefore = PrimaryShows();
            const std::size_t fallbackBefore = video->shows.size();
            Request();
            const Expect& e = c.requests[i];
            EXPECT_EQ(PrimaryShows() - primaryBefore, e.served == Primary ? 1 : 0);
            EXPECT_EQ(video->shows.size() - fallbackBefore, e.served == Fallback ? 1u : 0u);
            EXPECT_EQ(log().Count("GiveReward"), e.rewards);
            EXPECT_EQ(log().Count("Reward Failed!"), e.failures);
            // Holds for every case, failures included: no route may leave the game stopped.
            EXPECT_EQ(Time::timeScale(), 1.0f);
        }
    }
}

TEST_F(BrokerTest, ResultsAreLoggedInTheirExactWords) {
    primary->script.show = Show::RewardThenClose;
    video->allReady = true;
    StartHubAndServices();
    Request();
    // The whole log is compared, so the order counts as well. The failure line comes with the
    // close, ahead of the reward line, and the load of the replacement ad comes last, all within
    // the three frames of Request().
    EXPECT_EQ(log().Texts(), (std::vector<std::string>{
                                 "ShowRewardedAd",
                                 "PRIMEADS: HandleRewardedAdOpening event received",
                                 "PRIMEADS: HandleRewardedAdRewarded event received for 10 Coins",
                                 "PRIMEADS: HandleRewardedAdClosed event received",
                                 "Reward Failed!",
                                 "GiveReward",
                                 "PRIMEADS: HandleRewardedAdLoaded event received",
                             }));
    EXPECT_EQ(primary->createdAds.size(), 2u) << "a fresh ad replaces the closed one";
    // The revive is granted although a failure line was logged before the reward.
    EXPECT_TRUE(hub->bGrantRevive);

    struct Case {
        ShowResult result;
        std::vector<std::string> lines;
    } fallbacks[] = {
        {ShowResult::Finished,
         {"OnVideoAdsDidFinish: rewardedVideo Finished", "VIDEOADS: The ad was successfully shown.",
          "GiveReward"}},
        {ShowResult::Skipped,
         {"OnVideoAdsDidFinish: rewardedVideo Skipped",
          "VIDEOADS: The ad was skipped before reaching the end.", "Reward Failed!"}},
        {ShowResult::Failed,
         {"OnVideoAdsDidFinish: rewardedVideo Failed", "VIDEOADS: The ad failed to be shown.",
          "Reward Failed!"}},
    };
    for (const auto& c : fallbacks) {
        video->result = c.result;
        // Needed on each pass: after a fallback video the turn goes back to the primary, as the
        // alternation case shows, and the primary's script would still play a video.
        BraskPrimeAdsManager::Instance()->isPrimeAdsRewardedShowned = true;  // the next one falls back
        Request();
        // The first two lines are the same for each result. With the three of the case, a request
        // logs exactly five.
        std::vector<std::string> expected{"ShowRewardedAd", "OnVideoAdsDidStart: rewardedVideo"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(log().Texts(), expected);
    }
}

TEST_F(BrokerTest, AFailedPrimaryLoadIsLoggedAndNotRetried) {
    primary->script.loads = false;
    StartHubAndServices();
    EXPECT_TRUE(
        log().Contains("PRIMEADS: HandleRewardedAdFailedToLoad event received with message: No fill"));
    // Gives a retry time to show itself. It could come as a new ad or as a second load on the same
    // ad, so both are counted below.
    StepFrames(5);
    EXPECT_FALSE(log().Contains("Reward Failed!")) << "a failed load is no result";
    EXPECT_EQ(primary->createdAds.size(), 1u);
    EXPECT_EQ(primary->latest()->loadRequests.size(), 1u);
}

// The finish events arrive with no request open. The manager may log them, but the hub must
// neither pay a reward nor report a failure. Two frames are stepped each time so that a wrongly
// raised flag would be handled and logged.
TEST_F(BrokerTest, FallbackResultsOutsideARequestRaiseNoFlag) {
    StartHubAndServices();
    for (ShowResult result : {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed}) {
        SCOPED_TRACE(engine::ToString(result));
        log().Clear();
        video->SendFinish("rewardedVideo", result);
        StepFrames(2);
        EXPECT_TRUE(log().Contains("OnVideoAdsDidFinish: rewardedVideo " + engine::ToString(result)));
        EXPECT_FALSE(log().Contains("GiveReward"));
        EXPECT_FALSE(log().Contains("Reward Failed!"));
    }
}

// The game is held stopped and silent while a video is on screen, reward or not, and comes
// back exactly as it was when the video began, whatever the route.
TEST_F(BrokerTest, AVideoHoldsTheGameUntilItClosesAndRestoresItsSpeed) {
    StartHubAndServices();
    AudioListener::SetVolume(0.8f);
    Time::SetTimeScale(0.0f);  // paused by the player (or the failure screen) before the request
    primary->script.show = Show::Hold;
    Request();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_FLOAT_EQ(BraskPrimeAdsManager::Instance()->lastAudioVolume, 0.8f);

    // The reward and the close are raised apart, with frames between them, so the test can look at
    // the game while the reward is earned but the video is still open.
    primary->latest()->RaiseReward({"Coins", 1});
    StepFrames(2);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the video is still on screen";
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_FALSE(hub->bGrantRevive) << "the revive waits for the close";
    primary->latest()->RaiseClosed();
    StepFrames(2);
    EXPECT_TRUE(hub->bGrantRevive);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "back to the stop it began in, not set running";
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.8f);

    video->allReady = true;
    video->hold = true;
    // These values differ from the first half's 0.8 and 0.0 and from normal speed, so a stale
    // record or a plain reset to 1 would be caught.
    AudioListener::SetVolume(0.6f);
    Time::SetTimeScale(0.5f);
    Time::SetFixedDeltaTime(0.01f);
    Request();  // served by the fallback after a primary video
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    // The fake holds its video, so this finish event is what ends the request.
    video->SendFinish("rewardedVideo", ShowResult::Skipped);
    StepFrames(2);
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.6f);
    Time::SetFixedDeltaTime(0.02f);
}

// A request can fail without a start event, and then nothing has recorded the current volume for
// it. Restoring anyway would bring back an unset value in the first case or an old one in the
// second. In the second, the earlier videos run at 1.0 and the player then moves to 0.7, so a
// stale restore would give 1.0.
TEST_F(BrokerTest, AResultWithNoVideoStartBeforeItKeepsTheVolume) {
    struct Case {
        const char* name;
        bool primaryFirst;  // a completed primary video before, so a stale volume is on record
    } cases[] = {{"first video of the run", false}, {"after an earlier video", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& ads = engine::AdsSystem::Current();
        primary = &ads.InstallMobileAds(std::make_unique<FakeMobileAds>());
        video = &ads.InstallVideoAds(std::make_unique<engine::FakeVideoAds>());
        BraskPrimeAdsManager::Instance()->isPrimeAdsRewardedShowned = false;
        BraskPrimeAdsManager::Instance()->Init();
        BraskVideoAdsManager::Instance()->Setup();
        StartHubAndServices();
        AudioListener::SetVolume(1.0f);
        // One video on each network, so that both managers have been through a start and a restore
        // at volume 1.0.
        if (c.primaryFirst) {
            Request();
            video->allReady = true;
            Request();  // a fallback video too
            video->allReady = false;
        }
        AudioListener::SetVolume(0.7f);  // e.g. the player turned the sound down since

        primary->script.show = Show::FailToShow;
        Request();
        EXPECT_TRUE(log().Contains(
            "PRIMEADS: HandleRewardedAdFailedToShow event received with message: Internal error"));
        EXPECT_FLOAT_EQ(AudioListener::volume(), 0.7f) << "a failure to show must not mute the game";
        EXPECT_EQ(Time::timeScale(), 1.0f);

        // The failure to show leaves the next request to the fallback. With startsFirst off, that
        // one reports its failure with no start event before it.
        video->allReady = true;
        video->result = ShowResult::Failed;
        video->startsFirst = false;
        Request();
        EXPECT_TRUE(log().Contains("VIDEOADS: The ad failed to be shown."));
        EXPECT_FLOAT_EQ(AudioListener::volume(), 0.7f) << "a failed fallback must not mute the game";
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
}

}  // namespace

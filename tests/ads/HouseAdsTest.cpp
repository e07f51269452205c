/*
 * Steps the engine through simulated frames and seconds to check the main-thread call queue, the
 * house rewarded ad, the house video placements and the loading of ad settings. The ad tests share
 * one pattern: load or initialize, step past the fill delay, show, step again, and compare the
 * ordered texts that a listener wrote down. The fixture's short fill and video times set how far
 * each test steps. The settings test writes real files and checks that a refused one changes no
 * value.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "platform/ads/AdsSettings.h"
#include "platform/ads/AdsSystem.h"
#include "platform/ads/HouseAdOverlay.h"
#include "platform/ads/HouseMobileAds.h"
#include "platform/ads/HouseVideoAds.h"
#include "platform/ads/MainThreadQueue.h"
#include "platform/core/Time.h"
#include "platform/ui/UISystem.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::HouseAdOverlay;
using engine::MainThreadQueue;

class QueueTest : public testsupport::EngineTest {};

TEST_F(QueueTest, CallsPostedFromAnyThreadRunInOrderInTheNextFrame) {
    MainThreadQueue& queue = MainThreadQueue::Current();
    std::vector<int> ran;
    const auto mainThread = std::this_thread::get_id();
    // Each posted call copies i, because the loop variable is gone by the time the call runs. The
    // list is shared by reference without a lock, since only the posted calls write to it and they
    // run on the main thread.
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            queue.Post([&ran, i, mainThread] {
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                ran.push_back(i);
            });
        }
    });
    // Joining first puts all three posts before the next frame, so the empty list below shows that
    // Post only stores a call and does not run it.
    worker.join();
    EXPECT_TRUE(ran.empty());
    // A call posted while draining waits for the next drain.
    queue.Post([&] { queue.Post([&] { ran.push_back(99); }); });
    // This frame runs 0, 1 and 2 and then the outer call, which adds nothing to the list itself.
    // The inner call appends 99 one frame later.
    StepFrames(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    StepFrames(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 99}));
}

// With the time scale at zero, a delay counted in scaled time would never end. The steps bracket
// the 0.5 s delay: 0.45 s is too short, and 0.45 + 0.1 = 0.55 s is past it.
TEST_F(QueueTest, DelayedCallsCountRealTimeSoTheyRunWhilePaused) {
    bool ran = false;
    engine::Time::SetTimeScale(0.0f);
    MainThreadQueue::Current().PostAfter(0.5f, [&] { ran = true; });
    StepSeconds(0.45f);
    EXPECT_FALSE(ran);
    StepSeconds(0.1f);
    EXPECT_TRUE(ran);
    EXPECT_EQ(MainThreadQueue::Current().PendingCount(), 0u);
}

// The house networks' ads, seen from their events.
class HouseAdsTest : public testsupport::EngineTest {
protected:
    // The step lengths in the tests below are derived from these two values, so change them
    // together: 0.3 s is short of the fill, 0.6 s is past it, and 3.5 s outlasts the video.
    HouseAdsTest() {
        settings.houseFillSeconds = 0.5f;
        settings.houseVideoSeconds = 3.0f;
    }
    engine::AdsSettings settings;
    std::vector<std::string> events;
};

// Both cases go through load, fill, show and close, and differ only in watch time. After 3.5 s the
// 3 s video is over and the reward arrives before the close; after 1.0 s only the reward is
// missing.
TEST_F(HouseAdsTest, RewardedAdPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        float watchSeconds;
        std::vector<std::string> events;
    } cases[] = {
        {3.5f, {"loaded", "opening", "reward Reward 1", "closed"}},
        {1.0f, {"loaded", "opening", "closed"}},
    };
    for (const auto& c : cases) {
        events.clear();
        // A new network and ad for each case keep the first run's loaded state and listeners out
        // of the second.
        engine::HouseMobileAds network(settings);
        auto ad = network.CreateRewardedAd("any-unit");
        struct Listener {
            std::vector<std::string>* out;
            void Loaded() { out->push_back("loaded"); }
            void Opening() { out->push_back("opening"); }
            void Reward(const engine::Reward& r) { out->push_back("reward " + r.type + " 1"); }
            void Closed() { out->push_back("closed"); }
        } listener{&events};
        ad->OnAdLoaded.Attach(&listener, &Listener::Loaded);
        ad->OnAdOpening.Attach(&listener, &Listener::Opening);
        ad->OnUserEarnedReward.Attach(&listener, &Listener::Reward);
        ad->OnAdClosed.Attach(&listener, &Listener::Closed);

        ad->LoadAd(engine::AdRequest::Builder().AddTestDevice("SIMULATOR").Build());
        StepSeconds(0.3f);
        EXPECT_FALSE(ad->IsLoaded()) << "fills after a delay";
        StepSeconds(0.3f);
        ASSERT_TRUE(ad->IsLoaded());

        engine::Time::SetTimeScale(0.0f);  // the game pauses under the video
        ad->Show();
        StepFrames(1);
        auto* overlay = engine::FindObjectOfType<HouseAdOverlay>();
        ASSERT_NE(overlay, nullptr);
        // At most one frame has passed, so nearly the whole 3 s remains and the text must still
        // show the full number.
        EXPECT_EQ(overlay->CountdownText(), "Reward in 3");
        // The time scale is still zero here, so the countdown has to follow real time; on scaled
        // time the 3.5 s case would never earn its reward.
        StepSeconds(c.watchSeconds);
        EXPECT_TRUE(engine::UISystem::Current().ClickObjectNamed("House Ad Close"));
        StepFrames(2);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(engine::FindObjectOfType<HouseAdOverlay>(), nullptr);
        EXPECT_FALSE(ad->IsLoaded()) << "an ad shows once";
        engine::Time::SetTimeScale(1.0f);
    }
}

// Both halves write into the same string. A failed show leaves its message there, while a late
// load event would leave "loaded".
TEST_F(HouseAdsTest, RewardedAdThatIsNotLoadedFailsToShowAndADroppedAdRaisesNothing) {
    engine::HouseMobileAds network(settings);
    auto ad = network.CreateRewardedAd("unit");
    std::string failure;
    struct Listener {
        std::string* out;
        void Failed(const std::string& m) { *out = m; }
        void Loaded() { *out = "loaded"; }
    } listener{&failure};
    ad->OnAdFailedToShow.Attach(&listener, &Listener::Failed);
    ad->Show();
    StepFrames(1);
    EXPECT_EQ(failure, "The ad is not loaded.");

    ad->OnAdLoaded.Attach(&listener, &Listener::Loaded);
    ad->LoadAd({});
    // The ad is dropped while its 0.5 s fill is still pending. The string is then cleared of the
    // first half's message, and 1.0 s passes the moment when the load event would have come.
    ad.reset();
    failure.clear();
    StepSeconds(1.0f);
    EXPECT_EQ(failure, "");
}

TEST_F(HouseAdsTest, VideoPlacementsFillAfterInitAndRefillAfterAShow) {
    // The placement list is filled in before the network is built from the settings.
    settings.videoPlacements = {"rewardedVideo"};
    engine::HouseVideoAds network(settings);
    struct Listener : engine::VideoAdsListener {
        std::vector<std::string> seen;
        void OnVideoAdsReady(const std::string& p) override { seen.push_back("ready " + p); }
        void OnVideoAdsDidError(const std::string& m) override { seen.push_back("error " + m); }
        void OnVideoAdsDidStart(const std::string& p) override { seen.push_back("start " + p); }
        void OnVideoAdsDidFinish(const std::string& p, engine::ShowResult r) override {
            seen.push_back("finish " + p + " " + engine::ToString(r));
        }
    } listener;
    network.AddListener(&listener);
    EXPECT_FALSE(network.IsReady("rewardedVideo"));
    // A show before initialization reports twice, first the error and then a finish with Failed,
    // so code that waits only for the finish still gets an answer.
    network.Show("rewardedVideo");
    StepFrames(1);
    EXPECT_EQ(listener.seen, (std::vector<std::string>{"error Placement rewardedVideo is not ready",
                                                       "finish rewardedVideo Failed"}));
    listener.seen.clear();

    network.Initialize("game", false);
    EXPECT_TRUE(network.isInitialized());
    StepSeconds(0.6f);
    EXPECT_TRUE(network.IsReady("rewardedVideo"));
    EXPECT_FALSE(network.IsReady("other")) << "only configured placements";
    network.Show("rewardedVideo");
    // Showing uses up the placement at once, before any frame has run.
    EXPECT_FALSE(network.IsReady("rewardedVideo"));
    StepSeconds(1.0f);
    network.overlay()->Close();  // before the end: a skip
    StepFrames(1);
    // The refill takes another 0.5 s. The final list holds no "ready" between start and finish,
    // although the show lasted 1.0 s, so the refill does not complete during a show.
    StepSeconds(0.6f);
    EXPECT_TRUE(network.IsReady("rewardedVideo"));
    EXPECT_EQ(listener.seen,
              (std::vector<std::string>{"ready rewardedVideo", "start rewardedVideo",
                                        "finish rewardedVideo Skipped", "ready rewardedVideo"}));
    // The listener is declared after the network and so is destroyed before it; removing it here
    // keeps the network from holding a pointer to a dead object.
    network.RemoveListener(&listener);
}

TEST(ShowResultTest, NamesItsValuesAndNumbersOthers) {
    EXPECT_EQ(engine::ToString(engine::ShowResult::Failed), "Failed");
    EXPECT_EQ(engine::ToString(engine::ShowResult::Skipped), "Skipped");
    EXPECT_EQ(engine::ToString(engine::ShowResult::Finished), "Finished");
    // A value outside the named ones prints as its number.
    EXPECT_EQ(engine::ToString(static_cast<engine::ShowResult>(7)), "7");
}

class AdsSettingsTest : public testsupport::EngineTest {};

TEST_F(AdsSettingsTest, LoadsKnownKeysAndKeepsEverythingOnABadFile) {
    const std::string path = (tempDir() / "ads.json").string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the load opens it.
    std::ofstream(path)
        << R"({"rewardedAdUnitId": "unit-7", "videoPlacements": ["a", "b"], "houseVideoSeconds": 2})";
    engine::AdsSettings settings;
    ASSERT_TRUE(settings.LoadFromFile(path));
    EXPECT_EQ(settings.rewardedAdUnitId, "unit-7");
    EXPECT_EQ(settings.videoPlacements, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(settings.houseVideoSeconds, 2.0f);
    EXPECT_EQ(settings.videoGameId, "");

    ExpectErrorLines();
    struct Case {
        std::string text;
        std::string problem;
    };
    // Each problem is a fragment searched for in the log line, so it may stop early, as "from 0
    // to" does. 1e300 fits a double and fails the range check, while 1e400 overflows and already
    // fails in parsing. A key given twice is refused even though both values are valid texts.
    const std::vector<Case> cases = {
        {R"({"videoGameId": 5})", "videoGameId: expected a text"},
        {"not json", "not valid JSON"},
        {"[1]", "does not hold an object"},
        {R"({"houseFillSeconds": -0.5})", "houseFillSeconds: expected a number from 0 to 3600"},
        {R"({"houseVideoSeconds": 1e300})", "houseVideoSeconds: expected a number from 0 to 3600"},
        {R"({"houseVideoSeconds": 1e400})", "not valid JSON: number overflow"},
        {R"({"houseRewardAmount": -1})", "houseRewardAmount: expected a number from 0 to"},
        {R"({"houseRewardAmount": "many"})", "houseRewardAmount: expected a number"},
        {R"({"videoPlacements": ["a", 2]})", "videoPlacements: expected a list of texts"},
        {R"({"videoGameId": "a", "videoGameId": "b"})", "the key \"videoGameId\" appears twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Opening the stream truncates the file, so each case replaces the one before. Clearing
        // the log makes the single line counted below belong to this load.
        std::ofstream(path) << c.text;
        log().Clear();
        EXPECT_FALSE(settings.LoadFromFile(path));
        ASSERT_EQ(log().Lines().size(), 1u);
        EXPECT_NE(log().Lines()[0].text.find("Ads settings: " + path + ": " + c.problem), std::string::npos)
            << log().Lines()[0].text;
        // The values of the first, good file must outlive each refused one. The reward amount was
        // not in that file, so 1.0 is its default.
        EXPECT_EQ(settings.rewardedAdUnitId, "unit-7");
        EXPECT_EQ(settings.videoGameId, "");
        EXPECT_EQ(settings.houseVideoSeconds, 2.0f);
        EXPECT_EQ(settings.houseRewardAmount, 1.0);
    }
    // A path that is no readable file is an error, never an exception.
    for (const std::string& unreadable : {(tempDir() / "missing.json").string(), tempDir().string()}) {
        // One path does not exist and the other is a directory; each must return false with one
        // error line.
        log().Clear();
        EXPECT_FALSE(settings.LoadFromFile(unreadable)) << unreadable;
        EXPECT_EQ(log().Lines().size(), 1u);
    }
}

}  // namespace

/*
 * Plays the rewarded video and the leaderboard against the services the engine has when a test
 * installs no others. One test shows two house videos in a row, the first watched to its end and
 * the second closed early, and checks the hub's flags, the clock and the volume around both. The
 * other signs in, reports a score and reads it back from the leaderboard view. Both close the
 * overlays by clicking named objects, then step frames so that the results are handled before they
 * are checked.
 */
#include <gtest/gtest.h>

#include "hub/MainManager.h"
#include "platform/ads/AdsSystem.h"
#include "platform/ads/HouseAdOverlay.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/gameservices/GameServicesSystem.h"
#include "platform/gameservices/LeaderboardOverlay.h"
#include "platform/ui/UISystem.h"
#include "services/BraskGameServicesManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::AudioListener;
using engine::Time;

// The game with nothing but the local services: the revive video and the leaderboard work
// offline from end to end.
class OfflineServicesTest : public testsupport::EngineTest {
protected:
    // The settings are written before StartHub() is called, so they are in place when the hub
    // brings the services up.
    OfflineServicesTest() {
        engine::AdsSystem::Current().settings.houseVideoSeconds = 2.0f;
        engine::GameServicesSystem::Current().settings.localPlayerName = "pilot";
    }
    bool Click(const std::string& name) { return engine::UISystem::Current().ClickObjectNamed(name); }
};

TEST_F(OfflineServicesTest, HouseVideosReviveThePlayerAndASkipDoesNot) {
    MainManager* hub = StartHub();
    StepSeconds(1.0f);  // start-up and the house ad's fill
    EXPECT_TRUE(log().Contains("PRIMEADS: HandleRewardedAdLoaded event received"));
    AudioListener::SetVolume(0.9f);
    hub->bFailed = true;
    hub->bReviveOffered = true;  // as the failure screen leaves it

    hub->ShowRewardedAd();  // served by the primary network
    StepFrames(2);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    // Just past the 2.0 s set in the constructor. At time scale 0 a countdown on game time would
    // never get there.
    StepSeconds(2.1f);  // the countdown runs on real time
    EXPECT_TRUE(engine::FindObjectOfType<engine::HouseAdOverlay>()->watched());
    EXPECT_TRUE(hub->bFailed) << "the earned reward waits for the video to close";
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    ASSERT_TRUE(Click("House Ad Close"));
    StepFrames(2);
    EXPECT_FALSE(hub->bFailed) << "the reward is paid on the close";
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.9f);
    EXPECT_EQ(log().Count("GiveReward"), 1);

    // Cleared so that the checks below see the second video alone.
    log().Clear();
    hub->bFailed = true;
    hub->bReviveOffered = true;
    hub->ShowRewardedAd();  // the fallback network's turn
    StepFrames(2);
    EXPECT_TRUE(log().Contains("OnVideoAdsDidStart: rewardedVideo"));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // A quarter of the 2.0 s video, so the close counts as a skip.
    StepSeconds(0.5f);
    ASSERT_TRUE(Click("House Ad Close"));  // before the end
    StepFrames(2);
    EXPECT_TRUE(log().Contains("OnVideoAdsDidFinish: rewardedVideo Skipped"));
    EXPECT_EQ(log().Count("Reward Failed!"), 1);
    EXPECT_TRUE(hub->bFailed);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "back to the speed the video began at";
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.9f);
    EXPECT_EQ(engine::FindObjectOfType<engine::HouseAdOverlay>(), nullptr);
}

TEST_F(OfflineServicesTest, LocalPlayerSignsInAtStartAndSeesTheirScore) {
    StartHub();
    StepFrames(3);
    EXPECT_TRUE(log().Contains("Sign-In Successfully"));
    auto* manager = BraskGameServicesManager::Instance();
    ASSERT_TRUE(manager->IsAuthenticated());
    manager->ReportScore(4200);
    StepFrames(1);
    EXPECT_TRUE(log().Contains("New score= 4200."));
    manager->ShowLeaderboards();
    auto* view = engine::FindObjectOfType<engine::LeaderboardOverlay>();
    ASSERT_NE(view, nullptr);
    // The whole list is compared: one line, made of the rank, the name set in the constructor and,
    // after two spaces, the reported score.
    EXPECT_EQ(view->Lines(), std::vector<std::string>{"1. pilot  4200"});
    ASSERT_TRUE(Click("Leaderboard Close"));
    StepFrames(2);
    EXPECT_TRUE(log().Contains("Leaderboard view dismissed."));
    EXPECT_TRUE(log().Contains("Error= NULL."));
}

}  // namespace

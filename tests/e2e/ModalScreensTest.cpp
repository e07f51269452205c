// The failure screen, the revive videos, the pause panel and the end popup on the test level:
// while one of them is up the world stays where it is, and what the player earned is kept.
#include <gtest/gtest.h>

#include <memory>

#include "content/SoundSynth.h"
#include "content/TestLevel.h"
#include "fuel/Collectible.h"
#include "fuel/FuelController.h"
#include "hub/MainManager.h"
#include "platform/ads/AdsSystem.h"
#include "platform/ads/FakeMobileAds.h"
#include "platform/ads/FakeVideoAds.h"
#include "platform/ads/HouseAdOverlay.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/InputDevice.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UISystem.h"
#include "play/CrashController.h"
#include "play/GameProgressTracker.h"
#include "services/BraskPrimeAdsManager.h"
#include "tests/e2e/TestLevelRoute.h"
#include "tests/play/PlayTestKit.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Time;
using engine::Vector3;

class ModalScreensTest : public e2e::TestLevelTest {
protected:
    ModalScreensTest() {
        engine::PlayerPrefs::SetInt("TUTORIAL", 1);  // no tutorial pause in these runs
        engine::AdsSystem::Current().settings.houseVideoSeconds = 2.0f;
    }

    // The test level, started (it needs no play press) and just loaded.
    void LoadLevel() {
        LoadTestLevel();
        fuel = engine::FindObjectOfType<Vantor::FuelController>();
    }
    void OpenLevel() {
        LoadLevel();
        StepSeconds(1.5f);  // take-off has been announced: fuel burns
    }

    static bool Shown(const char* name) { return GameObject::Find(name) != nullptr; }
    static bool Click(const char* name) { return engine::UISystem::Current().ClickObjectNamed(name); }
    static engine::HouseAdOverlay* Overlay() { return engine::FindObjectOfType<engine::HouseAdOverlay>(); }
    Vector3 Position() const { return aeroplane->transform().position(); }

    void PressEscape() {
        auto& input = engine().System<engine::InputDevice>();
        input.SetKey(engine::KeyCode::Escape, true);
        StepFrames(1);
        input.SetKey(engine::KeyCode::Escape, false);
        StepFrames(1);
    }

    void Place(Vector3 position, Vector3 velocity) { e2e::PlaceAeroplane(*aeroplane, position, velocity); }
    void LeaveTheLevel() { Place({400.0f, 40.0f, 100.0f}, {10.0f, 0.0f, 0.0f}); }

    void RunDry() {
        fuel->SetFuelAmount(0.001f);
        ASSERT_TRUE(StepUntil([] { return Shown("LevelFailMenu"); }, 4.0f));
    }
    void WaitForStandstill() {
        ASSERT_TRUE(StepUntil([] { return Time::timeScale() == 0.0f; }, 3.0f));
    }
    engine::CanvasGroup* FailureScreen() {
        return GameObject::Find("LevelFailMenu")->GetComponent<engine::CanvasGroup>();
    }

    // Flies through the first `count` targets the way the arrow leads, with the shop visit
    // between two deliveries and, when reloadAfterLast, after the last one too.
    void Deliver(int count, bool reloadAfterLast) {
        for (int i = 0; i < count; ++i) {
            Place(e2e::kTestLevelTargets[i], {0.0f, 0.0f, 5.0f});
            ASSERT_TRUE(StepUntil([&] { return tracker->numPickupsCollected() == i + 1; }, 1.0f)) << i;
            if (i == count - 1 && !reloadAfterLast) break;
            Place(e2e::kTestLevelShop, {0.0f, 0.0f, 5.0f});
            ASSERT_TRUE(StepUntil([&] { return !hub->bEmpty; }, 1.0f)) << "shop " << i;
        }
    }
    void DeliverAll() { Deliver(3, false); }

    // Watches the revive video to its end and closes it: the failure screen goes.
    void ReviveByVideo(const char* button) {
        ASSERT_TRUE(Click(button));
        ASSERT_TRUE(StepUntil([] { return Overlay() && Overlay()->watched(); }, 5.0f));
        ASSERT_TRUE(Click("House Ad Close"));
        ASSERT_TRUE(StepUntil([] { return !Shown("LevelFailMenu"); }, 2.0f));
    }

    Vantor::FuelController* fuel = nullptr;
};

// A video that is closed early comes back to the standstill it began in, on either network:
// nothing flies on behind the failure screen.
TEST_F(ModalScreensTest, AVideoClosedEarlyLeavesTheFailureScreenAtAStandstill) {
    OpenLevel();
    RunDry();
    WaitForStandstill();
    const Vector3 stoppedAt = Position();
    for (const char* network : {"primary", "fallback"}) {  // requests alternate between them
        SCOPED_TRACE(network);
        ASSERT_TRUE(StepUntil([] { return Click("FuelReviveButton"); }, 2.0f));
        ASSERT_TRUE(StepUntil([] { return Overlay() != nullptr; }, 2.0f));
        StepSeconds(0.3f);
        ASSERT_TRUE(Click("House Ad Close"));
        StepSeconds(2.0f);
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
        EXPECT_LT(Vector3::Distance(Position(), stoppedAt), 0.01f);
        EXPECT_TRUE(Shown("LevelFailMenu"));
        EXPECT_TRUE(hub->bFailed);
        StepSeconds(1.0f);  // the closed network refills
    }
}

// WATCH AD answers as soon as it can be read, while the game is still slowing down: the game
// stops at once, so the video begins and ends at a standstill.
TEST_F(ModalScreensTest, AReviveAskedForDuringTheFadeStopsTheGameFirst) {
    OpenLevel();
    RunDry();
    ASSERT_TRUE(StepUntil([&] { return FailureScreen()->alpha() >= 0.5f; }, 3.0f));
    ASSERT_GT(Time::timeScale(), 0.0f);
    ASSERT_TRUE(Click("FuelReviveButton"));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(FailureScreen()->alpha(), 1.0f);
    ASSERT_TRUE(StepUntil([] { return Overlay() != nullptr; }, 2.0f));
    const Vector3 at = Position();
    ASSERT_TRUE(Click("House Ad Close"));
    StepSeconds(2.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_LT(Vector3::Distance(Position(), at), 0.01f);
    EXPECT_TRUE(Shown("LevelFailMenu"));
}

// A video watched to its end keeps the game stopped and silent for as long as it stays on
// screen; the revive takes effect when the player closes it.
class WatchedVideoTest : public ModalScreensTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WatchedVideoTest, TheReviveComesWithTheClose) {
    const bool fallback = GetParam();
    OpenLevel();
    engine::AudioListener::SetVolume(0.9f);
    RunDry();
    WaitForStandstill();
    if (fallback) BraskPrimeAdsManager::Instance()->isPrimeAdsRewardedShowned = true;  // its turn
    ASSERT_TRUE(Click("FuelReviveButton"));
    ASSERT_TRUE(StepUntil([] { return Overlay() != nullptr; }, 2.0f));
    ASSERT_TRUE(StepUntil([] { return Overlay()->watched(); }, 5.0f));
    const Vector3 at = Position();
    const float tank = fuel->fuelAmount();
    StepSeconds(2.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_LT(Vector3::Distance(Position(), at), 0.01f) << "nothing flies behind the video";
    EXPECT_EQ(fuel->fuelAmount(), tank);
    EXPECT_TRUE(hub->bFailed);

    ASSERT_TRUE(Click("House Ad Close"));
    ASSERT_TRUE(StepUntil([] { return !Shown("LevelFailMenu"); }, 2.0f));
    StepFrames(2);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.9f);
    EXPECT_NEAR(fuel->fuelAmount(), 0.5f, 0.01f);
    EXPECT_FALSE(hub->bFailed);
}

INSTANTIATE_TEST_SUITE_P(Networks, WatchedVideoTest, ::testing::Values(false, true));

TEST_F(ModalScreensTest, PauseDoesNothingOverTheFailureScreenItsVideoAndTheEndPopup) {
    OpenLevel();
    RunDry();
    // While the screen fades in (the game still slowing down).
    ASSERT_TRUE(StepUntil([&] { return FailureScreen()->alpha() > 0.2f; }, 2.0f));
    ASSERT_GT(Time::timeScale(), 0.0f);
    PressEscape();
    EXPECT_FALSE(Shown("PausePanel")) << "during the fade";
    WaitForStandstill();
    EXPECT_TRUE(Shown("LevelFailMenu"));

    // While a video is on screen.
    ASSERT_TRUE(Click("FuelReviveButton"));
    ASSERT_TRUE(StepUntil([] { return Overlay() != nullptr; }, 2.0f));
    PressEscape();
    EXPECT_FALSE(Shown("PausePanel")) << "over the video";
    ASSERT_TRUE(StepUntil([] { return Overlay()->watched(); }, 5.0f));
    ASSERT_TRUE(Click("House Ad Close"));
    ASSERT_TRUE(StepUntil([] { return !Shown("LevelFailMenu"); }, 2.0f));

    // On the completed popup, whose music stays paused.
    DeliverAll();
    ASSERT_TRUE(StepUntil([] { return Shown("WinPopup"); }, 3.0f));
    StepFrames(2);
    auto* music = GameObject::Find("GameplayTrack")->GetComponent<engine::AudioSource>();
    ASSERT_FALSE(music->isPlaying());
    PressEscape();
    EXPECT_FALSE(Shown("PausePanel")) << "over the end popup";
    StepFrames(2);
    EXPECT_FALSE(music->isPlaying()) << "the popup's pause of the music holds";
}

// A reward that comes when no revive is on offer leaves the ended attempt ended.
TEST_F(ModalScreensTest, ALateRewardDoesNotReopenAnEndedAttempt) {
    struct Case {
        const char* name;
        bool secondFailure;  // revived once, failing again: the reward lands during that fade
    } cases[] = {{"on the failed popup", false}, {"while the second failure fades", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenLevel();
        RunDry();
        if (c.secondFailure) {
            WaitForStandstill();
            ASSERT_TRUE(Click("FuelReviveButton"));
            ASSERT_TRUE(StepUntil([] { return Overlay() && Overlay()->watched(); }, 5.0f));
            ASSERT_TRUE(Click("House Ad Close"));
            ASSERT_TRUE(StepUntil([] { return !Shown("LevelFailMenu"); }, 2.0f));
            fuel->SetFuelAmount(0.001f);
            ASSERT_TRUE(StepUntil([&] { return hub->bFailed; }, 2.0f));
            StepSeconds(1.2f);
        } else {
            ASSERT_TRUE(StepUntil([] { return Click("GiveUp"); }, 3.0f));
            ASSERT_TRUE(Shown("Failed"));
        }
        hub->isVideoCompleted = true;  // as a network reporting a reward
        StepFrames(3);
        EXPECT_TRUE(log().Contains("GiveReward ignored: no revive is on offer"));
        ASSERT_TRUE(StepUntil([] { return Shown("WinPopup"); }, 4.0f));
        EXPECT_TRUE(Shown("Failed"));
        EXPECT_TRUE(hub->bFailed);
        EXPECT_FALSE(fuel->isConsuming()) << "no revive refuelled the aeroplane";
    }
}

// Two presses of a revive button close together (here every network is empty, so each press
// fails at once) must not leave the gameplay music quieter for good.
TEST_F(ModalScreensTest, RepeatedRevivePressesLeaveTheMusicAtItsVolume) {
    auto& ads = engine::AdsSystem::Current();
    ads.InstallMobileAds(std::make_unique<engine::FakeMobileAds>()).script.loads = false;
    ads.InstallVideoAds(std::make_unique<engine::FakeVideoAds>());
    OpenLevel();
    auto* music = GameObject::Find("GameplayTrack")->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(music->isPlaying());
    const float volume = music->volume;
    RunDry();
    WaitForStandstill();
    ASSERT_TRUE(Click("FuelReviveButton"));
    ASSERT_TRUE(Click("FuelReviveButton"));  // the same frame: one request is enough
    EXPECT_TRUE(log().Contains("RequestRevive ignored: a revive is already being asked for"));
    StepSeconds(0.5f);
    ASSERT_TRUE(Click("FuelReviveButton"));  // after the first has failed, within its music fade
    StepSeconds(4.0f);
    EXPECT_FLOAT_EQ(music->volume, volume);
    EXPECT_EQ(log().Count("Reward Failed!"), 2);
}

TEST_F(ModalScreensTest, ADeliveryInTheFirstSecondCountsAgainstEveryTarget) {
    LoadLevel();
    Place(e2e::kTestLevelTargets[0], {0.0f, 0.0f, 5.0f});
    ASSERT_TRUE(StepUntil([&] { return tracker->numPickupsCollected() == 1; }, 0.5f));
    StepSeconds(2.0f);
    EXPECT_EQ(tracker->numPickupsTotal(), 3);
    EXPECT_FALSE(hub->bFailed) << "one delivery of three does not complete the level";
    EXPECT_FALSE(Shown("WinPopup"));
    EXPECT_TRUE(Shown("Shop"));
}

TEST_F(ModalScreensTest, AReplayKeepsTheLevelsBestStarsAndScore) {
    engine::PlayerPrefs::SetInt("LEVEL0", 1);
    engine::PlayerPrefs::SetInt("LEVEL_SCORE0", 99999);
    engine::PlayerPrefs::SetInt("LEVEL_STAR0", 3);
    OpenLevel();
    LeaveTheLevel();
    ASSERT_TRUE(StepUntil([&] { return tracker->life == 2; }, 5.0f));
    DeliverAll();
    ASSERT_TRUE(StepUntil([] { return Shown("WinPopup"); }, 3.0f));
    EXPECT_TRUE(Shown("Completed"));
    EXPECT_LT(hub->iCurrentScore, 99999);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LEVEL_SCORE0"), 99999);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LEVEL_STAR0"), 3);
    EXPECT_TRUE(log().Contains("Submit score: 99999")) << "the leaderboard total does not drop";
}

TEST_F(ModalScreensTest, TheHeavySoundPlaysOnACrash) {
    OpenLevel();
    auto* crash = aeroplane->GetComponent<Vantor::CrashController>();
    // The controller sounds `hit` on a crash and `crash` on a light hit.
    EXPECT_EQ(crash->hit, content::SoundSynth::Get("crash"));
    EXPECT_EQ(crash->crash, content::SoundSynth::Get("hit"));
    ASSERT_GT(crash->hit->length(), crash->crash->length()) << "the crash sound is the heavy one";
    GameObject* wall = NewObject("Wall");
    wall->transform().SetPosition({0.0f, 30.0f, 120.0f});
    wall->AddComponent<engine::BoxCollider>()->size = {40.0f, 40.0f, 1.0f};
    Place({0.0f, 30.0f, 110.0f}, {0.0f, 0.0f, 30.0f});
    ASSERT_TRUE(StepUntil([&] { return log().Contains("RegisterCrash"); }, 3.0f));
    auto* source = aeroplane->GetComponent<engine::AudioSource>();
    StepSeconds(crash->crash->length() + 0.1f, 0.05f);
    EXPECT_TRUE(source->isPlaying()) << "still sounding after the light knock would have ended";
}

TEST_F(ModalScreensTest, TrailsAndARestoredPickupComeBack) {
    OpenLevel();
    engine::Transform* trailsNode = aeroplane->transform().Find("Trails");
    ASSERT_NE(trailsNode, nullptr);
    GameObject* trails = &trailsNode->gameObject();
    LeaveTheLevel();
    ASSERT_TRUE(StepUntil([&] { return tracker->life == 2; }, 5.0f));
    StepFrames(2);
    EXPECT_TRUE(trails->activeSelf()) << "the trails are back after the reset";

    engine::Transform* starNode = GameObject::Find("Test Level")->transform().Find("Star 1");
    ASSERT_NE(starNode, nullptr);
    GameObject* star = &starNode->gameObject();
    star->SetActive(true);
    const Vector3 through = star->transform().position() - Vector3(0.0f, 0.0f, 4.0f);
    Place(through, {0.0f, 0.0f, 10.0f});
    ASSERT_TRUE(StepUntil([&] { return hub->iTotalStar == 1; }, 2.0f));
    ASSERT_TRUE(StepUntil([&] { return !star->activeSelf(); }, 5.0f)) << "the collected star disposes itself";
    star->GetComponent<Vantor::Collectible>()->Restore();  // as a level reset would
    EXPECT_TRUE(star->activeSelf());
    Place(through - Vector3(0.0f, 0.0f, 20.0f), {0.0f, 0.0f, 0.0f});
    StepFrames(3);
    Place(through, {0.0f, 0.0f, 10.0f});
    ASSERT_TRUE(StepUntil([&] { return hub->iTotalStar == 2; }, 2.0f))
        << "the restored star is collected again";
}

TEST_F(ModalScreensTest, BehindTheEndPopupTheAeroplaneNeitherMovesNorTurns) {
    OpenLevel();
    StepSeconds(3.0f);  // past the first seconds, when the flight model's aerodynamics are off
    DeliverAll();
    ASSERT_TRUE(StepUntil([] { return Shown("WinPopup"); }, 3.0f));
    StepFrames(2);
    ASSERT_TRUE(hub->bPaused);
    // Frozen in a sideslip: the velocity it was caught with is kept, and the flight model would
    // turn the nose toward it.
    body->SetVelocity(aeroplane->transform().forward() * 6.0f + aeroplane->transform().right() * 6.0f);
    const Vector3 at = Position();
    const engine::Quaternion facing = aeroplane->transform().rotation();
    StepSeconds(20.0f);
    EXPECT_LT(Vector3::Distance(Position(), at), 0.001f);
    EXPECT_LT(engine::Quaternion::Angle(aeroplane->transform().rotation(), facing), 0.01f);
}

// Once the attempt has ended (the failure screen on its way or up) the targets and the shop
// take nothing from an aeroplane that flies in; one still inside when a revive reopens the
// attempt is served then, so the level can still be finished.
TEST_F(ModalScreensTest, TargetsAndTheShopWaitForTheRevive) {
    struct Case {
        const char* name;
        int delivered;  // before the failure; the shop is visited after each but the one to come
        bool intoShop;
    } cases[] = {{"the shop", 1, true}, {"the last target", 2, false}};  // the level's end last
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenLevel();
        Deliver(c.delivered, !c.intoShop);
        ASSERT_EQ(hub->bEmpty, c.intoShop);
        const int score = hub->iCurrentScore;
        fuel->SetFuelAmount(0.001f);
        ASSERT_TRUE(StepUntil([&] { return hub->bFailed; }, 1.0f));
        // Hovering in the volume while the game slows to a stop.
        const Vector3 spot = c.intoShop ? e2e::kTestLevelShop : e2e::kTestLevelTargets[2];
        ASSERT_TRUE(StepUntil(
            [&] {
                Place(spot, Vector3::zero());
                return Time::timeScale() == 0.0f;
            },
            4.0f));
        EXPECT_EQ(hub->iCurrentScore, score) << "nothing scored";
        EXPECT_EQ(tracker->numPickupsCollected(), c.delivered);
        EXPECT_EQ(hub->bEmpty, c.intoShop) << "nothing delivered or reloaded";

        ReviveByVideo("FuelReviveButton");
        if (c.intoShop) {
            ASSERT_TRUE(StepUntil([&] { return !hub->bEmpty; }, 1.0f)) << "reloaded after the revive";
            EXPECT_NEAR(fuel->fuelAmount(), 1.0f, 0.01f) << "and filled up";
        } else {
            ASSERT_TRUE(StepUntil([&] { return tracker->numPickupsCollected() == 3; }, 1.0f));
            EXPECT_EQ(hub->iCurrentScore, score + 1000);
            ASSERT_TRUE(StepUntil([] { return Shown("WinPopup"); }, 3.0f));
            EXPECT_TRUE(Shown("Completed"));
        }
    }
}

// The last life lost ends the burning: behind the failure screen and the failed popup the
// tank holds what it had, and neither the low-fuel warning nor a second failure follows. A
// revive sets it burning again.
TEST_F(ModalScreensTest, TheTankHoldsOnceTheLastLifeIsLost) {
    for (const bool revive : {false, true}) {
        SCOPED_TRACE(revive ? "revived" : "given up");
        OpenLevel();
        auto* low = NewObject("LowProbe")->AddComponent<playtest::EventProbe>();
        low->Listen(Vantor::FuelController::OnFuelLowEvent);
        auto* failed = NewObject("FailedProbe")->AddComponent<playtest::EventProbe>();
        failed->Listen(Vantor::FuelController::OnFuelEmptyEvent);
        for (int lives = 2; lives >= 0; --lives) {
            LeaveTheLevel();
            ASSERT_TRUE(StepUntil([&] { return tracker->life == lives; }, 5.0f)) << lives;
        }
        ASSERT_TRUE(StepUntil([] { return Shown("LevelFailMenu"); }, 4.0f));
        WaitForStandstill();
        const float tank = fuel->fuelAmount();
        if (revive) {
            ReviveByVideo("LifeReviveButton");
            ASSERT_FLOAT_EQ(fuel->fuelAmount(), 1.0f);
            StepSeconds(5.0f);
            EXPECT_NEAR(fuel->fuelAmount(), 0.95f, 0.01f) << "burning again";
            EXPECT_EQ(failed->count, 1);
        } else {
            ASSERT_TRUE(Click("GiveUp"));
            ASSERT_TRUE(Shown("Failed"));
            StepSeconds(110.0f, 0.05f);
            EXPECT_FLOAT_EQ(fuel->fuelAmount(), tank);
            EXPECT_EQ(low->count, 0);
            EXPECT_EQ(failed->count, 1) << "one failure";
            EXPECT_EQ(log().Count("HandleLevelFailed: 1"), 1);
        }
    }
}

// A revive that comes while the music still fades (a short video closed at once, in the
// level's first seconds, while the menu track is still on its way out) leaves the music as the
// finished fades would: the menu track over, the gameplay track back at its own volume.
TEST_F(ModalScreensTest, AQuickReviveLeavesTheMusicAsFinishedFadesWould) {
    engine::AdsSystem::Current().settings.houseVideoSeconds = 0.3f;
    OpenLevel();
    auto* menu = GameObject::Find("MenuTrack")->GetComponent<engine::AudioSource>();
    auto* gameplay = GameObject::Find("GameplayTrack")->GetComponent<engine::AudioSource>();
    const float menuVolume = 0.7f, gameplayVolume = 0.6f;  // the tracks' own volumes
    ASSERT_TRUE(gameplay->isPlaying());
    RunDry();
    WaitForStandstill();
    ASSERT_TRUE(Click("FuelReviveButton"));
    ASSERT_TRUE(StepUntil([] { return Overlay() && Overlay()->watched(); }, 3.0f));
    ASSERT_TRUE(menu->isPlaying()) << "the menu track still fades";
    ASSERT_LT(menu->volume, menuVolume);
    ASSERT_LT(gameplay->volume, gameplayVolume) << "the gameplay track fades for the video";
    ASSERT_TRUE(Click("House Ad Close"));
    ASSERT_TRUE(StepUntil([] { return !Shown("LevelFailMenu"); }, 2.0f));
    StepSeconds(10.0f);
    EXPECT_FALSE(menu->isPlaying());
    EXPECT_FLOAT_EQ(menu->volume, menuVolume);
    EXPECT_TRUE(gameplay->isPlaying());
    EXPECT_FLOAT_EQ(gameplay->volume, gameplayVolume);
}

}  // namespace

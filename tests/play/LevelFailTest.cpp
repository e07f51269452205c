/*
 * Checks what happens between a failed level and either a revive or the end popup. The fixture
 * installs fake ads, then Build starts the hub and wires up the level, failure screen and revive
 * provider. Fail ends the flight by fuel or by lives, the screen waits a second and, with bloom,
 * fades in while time slows to a stop, and a revive is granted by bypass or by video. Hub flags
 * carry the state between these parts: bFailed marks a closed attempt, and bRevived marks a used
 * revive offer, after which the next failure goes straight to the end popup.
 */
#include <gtest/gtest.h>

#include <memory>

#include "fuel/FuelController.h"
#include "hub/MainManager.h"
#include "platform/ads/AdsSystem.h"
#include "platform/ads/FakeMobileAds.h"
#include "platform/ads/FakeVideoAds.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Bloom.h"
#include "platform/ui/CanvasGroup.h"
#include "play/GameProgressTracker.h"
#include "play/LevelFailController.h"
#include "play/RevivePermissionProvider.h"
#include "tests/play/PlayTestKit.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Time;
using playtest::Child;
using Vantor::FuelController;
using Vantor::RevivePermissionProvider;

// Picks how Fail ends the flight. The failure handler logs Fuel as 0 and Lives as 1.
enum class Cause { Fuel, Lives };

// A level with its fuel model, run tracker and end popup, the failure screen with its two
// sets of revive controls, the revive provider and, optionally, the camera's bloom.
class LevelFailTest : public testsupport::EngineTest {
protected:
    Vantor::LevelFailController* fail = nullptr;
    RevivePermissionProvider* provider = nullptr;
    FuelController* fuel = nullptr;
    Vantor::GameProgressTracker* tracker = nullptr;
    engine::CanvasGroup* screen = nullptr;
    GameObject *lifeButton = nullptr, *lifeImage = nullptr, *fuelButton = nullptr, *fuelImage = nullptr;
    GameObject *gameCanvas = nullptr, *mobileControls = nullptr, *endPopup = nullptr, *failedTitle = nullptr;
    engine::Bloom* bloom = nullptr;
    // Counts revive grants. The count grows over a whole test, so repeated revives must be
    // compared with an earlier value.
    playtest::EventProbe* granted = nullptr;
    engine::FakeMobileAds* ads = nullptr;

    // The fakes go in here because Build starts the hub, and the ads should already be in place by
    // then.
    LevelFailTest() {
        engine::PlayerPrefs::SetInt("TUTORIAL", 1);
        // The ads system takes the fake over; this pointer just looks at it and must not delete
        // it.
        ads = &engine::AdsSystem::Current().InstallMobileAds(std::make_unique<engine::FakeMobileAds>());
        // Every second request goes to the fallback network.
        engine::AdsSystem::Current().InstallVideoAds(std::make_unique<engine::FakeVideoAds>()).allReady =
            true;
    }

    // The hub starts before the batch opens, and the references below are assigned before the
    // batch closes. Both switches select a path: bloom brings the fade, bypass grants a revive
    // without a video.
    void Build(bool withBloom, bool bypassAds) {
        StartHub();
        engine::ActivationBatch batch;
        tracker = NewObject("LevelScripts")->AddComponent<Vantor::GameProgressTracker>();
        endPopup = Child("EndPopup", nullptr, false);
        tracker->winPopup = endPopup;
        // The title is a child of the popup, yet tests read its own active flag: the popup can be
        // shown with the title hidden, which is how a win looks.
        tracker->failed = failedTitle = Child("Failed", endPopup, false);
        fuel = NewObject("Fuel")->AddComponent<FuelController>();

        gameCanvas = NewObject("GameCanvas");
        mobileControls = NewObject("MobileControls");
        GameObject* menu = Child("LevelFailMenu", nullptr, false);
        screen = menu->AddComponent<engine::CanvasGroup>();
        lifeButton = Child("LifeRevive", menu);
        lifeImage = Child("LifeImage", menu);
        fuelButton = Child("FuelRevive", menu);
        fuelImage = Child("FuelImage", menu);

        fail = NewObject("LevelFail")->AddComponent<Vantor::LevelFailController>();
        fail->levelFailMenu = screen;
        fail->lifeReviveButton = lifeButton;
        fail->lifeImage = lifeImage;
        fail->fuelReviveButton = fuelButton;
        fail->fuelImage = fuelImage;
        fail->gameCanvas = gameCanvas;
        fail->mobileControls = mobileControls;
        provider = NewObject("Revive")->AddComponent<RevivePermissionProvider>();
        provider->bypassAdsProvider = bypassAds;
        granted = NewObject("Probe")->AddComponent<playtest::EventProbe>();
        granted->Listen(RevivePermissionProvider::OnReviveGranted);
        if (withBloom) {
            bloom = NewObject("Camera")->AddComponent<engine::Bloom>();
            // The resting values that the bloom must settle back to after a revive.
            bloom->intensity = 0.6f;
            bloom->threshold = 0.8f;
        }
    }

    MainManager* hub() { return MainManager::Instance(); }

    // Ends the flight through the fuel model, as the game does.
    void Fail(Cause cause) {
        if (cause == Cause::Fuel) {
            // Take-off comes first so that the tank runs dry in flight.
            fuel->HandleTakeOff();
            fuel->SetFuelAmount(0.0f);
        } else {
            // Raises the game-over flag directly instead of spending the lives one by one; the
            // frame stepped below lets it be noticed.
            hub()->bGameOver = true;
        }
        StepFrames(1);
    }

    // The player watches a rewarded video to the end (the broker's fake plays it at once).
    bool ReviveByVideo() {
        // Waits for the count to pass its earlier value, so a grant from a previous revive cannot
        // satisfy it. Returns false if no grant comes within two seconds.
        const int before = granted->count;
        provider->RequestRevive();
        return StepUntil([&] { return granted->count > before; }, 2.0f);
    }

    // Long enough of real time for the 1 s wait and the ~1.5 s slow-down.
    void WaitForScreen() { StepSeconds(3.0f); }

    void ExpectRunning() {
        // The fade changes the time scale and the physics step together, so a revive has to
        // restore both; checking one alone could miss a slow or stopped game.
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    }
};

class FailureCauseTest : public LevelFailTest, public ::testing::WithParamInterface<Cause> {};

// Samples one failure at three moments: 0.9 s, still waiting; 1.5 s, about a third of the way
// through the fade; and 3 s, fully shown.
TEST_P(FailureCauseTest, TheScreenShowsTheCauseAndStopsTheGame) {
    const bool byFuel = GetParam() == Cause::Fuel;
    Build(true, false);
    StepFrames(2);
    Fail(GetParam());
    EXPECT_TRUE(log().Contains(byFuel ? "HandleLevelFailed: 0" : "HandleLevelFailed: 1"));
    EXPECT_TRUE(hub()->bFailed);
    EXPECT_FALSE(gameCanvas->activeSelf());
    EXPECT_FALSE(mobileControls->activeSelf());
    // The image and button of one cause are shown and those of the other hidden, so each pair is
    // compared with byFuel and its opposite.
    EXPECT_EQ(fuelImage->activeSelf(), byFuel);
    EXPECT_EQ(fuelButton->activeSelf(), byFuel);
    EXPECT_EQ(lifeImage->activeSelf(), !byFuel);
    EXPECT_EQ(lifeButton->activeSelf(), !byFuel);

    StepSeconds(0.9f);
    EXPECT_FALSE(screen->gameObject().activeSelf()) << "the screen waits a second";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

    StepSeconds(0.6f);
    EXPECT_TRUE(screen->gameObject().activeSelf());
    // The ranges are wide because they need to prove a fade in progress, not its exact curve.
    EXPECT_GT(screen->alpha(), 0.2f);
    EXPECT_LT(screen->alpha(), 0.9f);
    EXPECT_GT(Time::timeScale(), 0.1f);
    EXPECT_LT(Time::timeScale(), 0.8f);
    // For example, a time scale of 0.5 should give a physics step of 0.01.
    EXPECT_NEAR(Time::fixedDeltaTime(), Time::timeScale() * 0.02f, 1e-6f) << "the physics slows with it";
    // Compares with the alpha of the moment, so the check holds whichever side of one half the
    // fade has reached.
    EXPECT_EQ(screen->interactable, screen->alpha() >= 0.5f) << "live as soon as it can be read";
    EXPECT_GT(bloom->intensity, 0.6f);

    StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(screen->alpha(), 1.0f);
    EXPECT_TRUE(screen->interactable);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    // At a full stop the step is back at its normal 0.02 instead of following the scale down to
    // zero.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    // The flag is set by the fade reaching its end, although no revive has been requested here.
    EXPECT_TRUE(hub()->bRevived) << "the attempt's revive offer is used";
    EXPECT_FALSE(endPopup->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Causes, FailureCauseTest, ::testing::Values(Cause::Fuel, Cause::Lives));

TEST_F(LevelFailTest, BypassedReviveIsGrantedAtTheEndOfTheFrameAndRestoresTheGame) {
    Build(true, true);
    StepFrames(2);
    Fail(Cause::Fuel);
    WaitForScreen();
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.0f);
    // Drops earlier lines so that the search for a shown video covers this request alone.
    log().Clear();

    provider->RequestRevive();
    // The request does not grant inside the call; the count changes once the frame has run.
    EXPECT_EQ(granted->count, 0);
    StepFrames(1);
    EXPECT_EQ(granted->count, 1);
    EXPECT_FALSE(log().Contains("ShowRewardedAd")) << "no video";
    // Accepts an ad that was created in advance, as long as it was not shown.
    EXPECT_TRUE(ads->createdAds.empty() || ads->latest()->showCalls == 0);
    // The grant flag has been consumed, so it cannot give a second revive later.
    EXPECT_FALSE(hub()->bGrantRevive);
    EXPECT_FALSE(hub()->bFailed) << "the revive reopens the attempt, as a watched video does";

    ExpectRunning();
    EXPECT_FALSE(screen->gameObject().activeSelf());
    EXPECT_TRUE(gameCanvas->activeSelf());
    EXPECT_TRUE(mobileControls->activeSelf());
    EXPECT_FLOAT_EQ(fuel->fuelAmount(), fuel->reviveFuelAmount) << "the fuel model refuels";
    // The game runs again at once, but the bloom takes longer: still off its value at 0.6 s,
    // exactly on it by 0.9 s.
    StepSeconds(0.6f);
    EXPECT_NE(bloom->intensity, 0.6f) << "still settling";
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(bloom->intensity, 0.6f);
    EXPECT_FLOAT_EQ(bloom->threshold, 0.8f);
    // Another second shows that no leftover of the fade slows the game again.
    StepSeconds(1.0f);
    ExpectRunning();
}

TEST_F(LevelFailTest, ARewardedVideoRevivesThroughTheHub) {
    Build(true, false);
    StepFrames(2);
    Fail(Cause::Lives);
    WaitForScreen();
    provider->RequestRevive();
    EXPECT_TRUE(log().Contains("ShowRewardedAd"));
    ASSERT_TRUE(StepUntil([&] { return granted->count > 0; }, 2.0f));
    EXPECT_EQ(granted->count, 1);
    EXPECT_FALSE(hub()->bFailed) << "the revive reopens the attempt";
    // Gives the listeners time to act on the grant before their results are read.
    StepFrames(2);
    ExpectRunning();
    EXPECT_EQ(tracker->life, 1) << "one life back after a lives failure";
    EXPECT_FALSE(screen->gameObject().activeSelf());

    // A completion after the revive is accepted.
    tracker->RegisterLevelComplete();
    // This flag goes up for a completed level too, so the hidden failed title below is what tells
    // the win from a failure.
    EXPECT_TRUE(hub()->bFailed);
    StepSeconds(1.6f);
    EXPECT_TRUE(endPopup->activeSelf());
    EXPECT_FALSE(failedTitle->activeSelf());
}

// The first screen's fade has used the revive offer, so this failure leads to the end popup, with
// time at full speed and the game canvas left on.
TEST_F(LevelFailTest, ASecondFailureEndsTheLevelWithoutTheScreen) {
    Build(true, false);
    StepFrames(2);
    Fail(Cause::Fuel);
    WaitForScreen();
    ASSERT_TRUE(ReviveByVideo());
    StepSeconds(2.0f);
    ASSERT_FALSE(hub()->bFailed);

    log().Clear();
    Fail(Cause::Lives);
    bool screenShown = false;
    // Looks at the screen on each frame, because a brief appearance would be missed by a check at
    // the end. The popup is still hidden after about 2.3 s and up by 2.9 s.
    for (float t = 0; t < 2.3f; t += kFrame) {
        StepFrames(1);
        screenShown = screenShown || screen->gameObject().activeSelf();
    }
    EXPECT_FALSE(endPopup->activeSelf());
    StepSeconds(0.6f);
    EXPECT_FALSE(screenShown);
    EXPECT_FALSE(screen->gameObject().activeSelf());
    EXPECT_TRUE(log().Contains("LevelFailController EndGame"));
    EXPECT_TRUE(endPopup->activeSelf());
    EXPECT_TRUE(failedTitle->activeSelf());
    EXPECT_TRUE(gameCanvas->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(LevelFailTest, AFailureSignalWhileFailedIsIgnored) {
    Build(true, false);
    StepFrames(2);
    Fail(Cause::Fuel);
    WaitForScreen();
    // Raises the event by hand while the screen is up. The handler logs it again, giving two lines
    // with the one from Fail, but must not treat it as the second failure that ends the level.
    FuelController::OnFuelEmptyEvent.Raise();
    EXPECT_EQ(log().Count("HandleLevelFailed: 0"), 2) << "logged all the same";
    StepSeconds(4.0f);
    EXPECT_FALSE(log().Contains("LevelFailController EndGame"));
    EXPECT_TRUE(screen->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(LevelFailTest, WithoutBloomTheScreenAppearsAtOnceEveryTime) {
    Build(false, false);
    StepFrames(2);
    // The second pass is the point: bRevived stays false without the fade, so the screen is
    // offered again instead of the end popup. Checks at 0.95 s and 1.05 s enclose the one-second
    // wait.
    for (int failure = 0; failure < 2; ++failure) {
        SCOPED_TRACE(failure);
        Fail(Cause::Fuel);
        StepSeconds(0.95f);
        EXPECT_FALSE(screen->gameObject().activeSelf());
        StepSeconds(0.1f);
        EXPECT_TRUE(screen->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
        EXPECT_FALSE(hub()->bRevived) << "no one-revive bookkeeping without the fade";
        // The revive has to get through while the time scale is 0, so the waiting cannot depend on
        // game time.
        ASSERT_TRUE(ReviveByVideo());
        StepFrames(2);
        ExpectRunning();
    }
    EXPECT_FALSE(endPopup->activeSelf());
}

TEST_F(LevelFailTest, AReviveDuringTheFadeEndsItAndUsesTheOffer) {
    Build(true, false);
    StepFrames(2);
    Fail(Cause::Fuel);
    // One second of waiting plus 0.3 s of fade, leaving most of the slow-down still to run.
    StepSeconds(1.3f);
    ASSERT_TRUE(fail->isFading());
    ASSERT_LT(Time::timeScale(), 1.0f);
    // Sets the hub's flag directly, without a request, so the reward lands at a chosen moment
    // inside the fade.
    hub()->isVideoCompleted = true;  // a reward that arrives while the screen still fades in
    StepFrames(2);
    ASSERT_EQ(granted->count, 1);
    // Cutting the fade short must still leave its end results, the used offer and a live screen,
    // or the next failure would offer a revive again.
    EXPECT_FALSE(fail->isFading());
    EXPECT_TRUE(hub()->bRevived);
    EXPECT_TRUE(screen->interactable);
    // Longer than the rest of the fade would have taken, so a fade still running would show up as
    // slowed time or a visible screen.
    StepSeconds(3.0f);
    ExpectRunning();
    EXPECT_FALSE(screen->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(bloom->intensity, 0.6f);

    // The offer was used: the next failure ends the level.
    Fail(Cause::Fuel);
    // Covers the wait of up to 2.9 s before the end popup appears.
    StepSeconds(3.0f);
    EXPECT_TRUE(endPopup->activeSelf());
    EXPECT_FALSE(screen->gameObject().activeSelf());
}

}  // namespace

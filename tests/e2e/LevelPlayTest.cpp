// A level played through on the real physics and frame loop: the autopilot flies the
// aeroplane through the target and shop triggers; crashes, bounds and fuel are provoked by
// moving the aeroplane the way a player would get it there.
#include <gtest/gtest.h>

#include "content/Autopilot.h"
#include "content/TestLevel.h"
#include "fuel/FuelController.h"
#include "fuel/PickupSphere.h"
#include "hub/MainManager.h"
#include "platform/ads/HouseAdOverlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UISystem.h"
#include "play/GameProgressTracker.h"
#include "tests/e2e/TestLevelRoute.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Plays the test level on the real physics, either with the autopilot flying or by putting the
// aeroplane where a crash, an exit or a pickup will follow. The constructor loads the level, and
// the tests then watch the shared tracker, hub and rigid body until the game reacts. Lives, flags,
// score and saved preferences are checked against one another, so the order of steps in a test
// matters: each starts from the lives and fuel the last one left.
class LevelPlayTest : public e2e::TestLevelTest {
protected:
    LevelPlayTest() {
        engine::PlayerPrefs::SetInt("TUTORIAL", 1);  // no tutorial pause in these runs
        LoadTestLevel();
    }

    bool Shown(const char* name) { return GameObject::Find(name) != nullptr; }

    // Puts the aeroplane somewhere at speed, as flying there would.
    void Place(Vector3 position, Vector3 velocity) {
        // Body and transform are both moved, so physics and scene agree on the position from the
        // first step. The velocity is set as well, replacing whatever speed the aeroplane had
        // before.
        body->SetPosition(position);
        aeroplane->transform().SetPosition(position);
        body->SetVelocity(velocity);
    }

    // Takes the aeroplane out of the level: beyond both bounds sensors.
    void LeaveTheLevel() { Place({400.0f, 40.0f, 100.0f}, {10.0f, 0.0f, 0.0f}); }

    void LoseLife() {
        // Read before leaving, as the wait compares against it: from 3 lives it waits for 2. A
        // failure also ends the wait, for the case where no life is left to take.
        const int before = tracker->life;
        LeaveTheLevel();
        ASSERT_TRUE(StepUntil([&] { return tracker->life == before - 1 || hub->bFailed; }, 5.0f));
    }
};

// Three deliveries need only two shop visits, because the level is over after the third.
TEST_F(LevelPlayTest, ThreeDeliveriesWithShopVisitsCompleteTheLevel) {
    aeroplane->AddComponent<content::Autopilot>();
    ASSERT_TRUE(StepUntil([&] { return tracker->numPickupsCollected() == 1; }, 60.0f)) << "first delivery";
    // bEmpty stays set from the delivery until the shop refills the aeroplane, and the next wait
    // relies on that.
    EXPECT_TRUE(hub->bEmpty);
    EXPECT_TRUE(Shown("Shop")) << "the shop appears after a delivery";
    ASSERT_TRUE(StepUntil([&] { return !hub->bEmpty; }, 60.0f)) << "shop visit";
    ASSERT_TRUE(StepUntil([&] { return tracker->numPickupsCollected() == 3; }, 180.0f)) << "all deliveries";
    EXPECT_EQ(log().Count("OnEnterShop"), 2);
    EXPECT_EQ(tracker->numPickupsTotal(), 3);

    // The popup opens 1.5 s after the last delivery.
    StepSeconds(1.4f);
    // 1.4 s is just before the popup's 1.5 s; the further 0.2 s makes 1.6 s, just after it.
    EXPECT_FALSE(Shown("WinPopup"));
    StepSeconds(0.2f);
    ASSERT_TRUE(Shown("WinPopup"));
    EXPECT_TRUE(Shown("Completed"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LEVEL0"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LEVEL_SCORE0"), hub->iCurrentScore);
    // A lower bound, since pickups met on the way can add to the score.
    EXPECT_GE(hub->iCurrentScore, 3000);
    // The stars saved are the lives left at the end.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LEVEL_STAR0"), tracker->life);
    EXPECT_TRUE(log().Contains("Submit score: " + std::to_string(hub->iCurrentScore)));
    StepFrames(2);
    EXPECT_TRUE(hub->bPaused) << "the aeroplane freezes behind the popup";
    EXPECT_TRUE(body->isKinematic());
}

TEST_F(LevelPlayTest, ACrashAndAnExitFromTheBoundsEachCostALife) {
    StepSeconds(1.0f);
    // Full speed into a wall in front of the nose.
    GameObject* wall = NewObject("Wall");
    wall->transform().SetPosition({0.0f, 30.0f, 120.0f});
    wall->AddComponent<engine::BoxCollider>()->size = {40.0f, 40.0f, 1.0f};
    // The wall's near face is at z 119.5, so 9.5 units at 30 per second is a hit after about a
    // third of a second.
    Place({0.0f, 30.0f, 110.0f}, {0.0f, 0.0f, 30.0f});
    ASSERT_TRUE(StepUntil([&] { return tracker->life == 2; }, 3.0f));
    // One collision must be registered once, or it would cost more than one life.
    EXPECT_EQ(log().Count("RegisterCrash"), 1);
    EXPECT_LT(Vector3::Distance(aeroplane->transform().position(), content::AeroplaneStartForTests()), 1.0f)
        << "the crash put the aeroplane back on the platform";

    LoseLife();
    EXPECT_EQ(tracker->life, 1);
    EXPECT_FALSE(hub->bFailed);
}

TEST_F(LevelPlayTest, TheThirdLostLifeOpensTheFailureScreenAndAReviveRestoresPlay) {
    StepSeconds(1.0f);
    LoseLife();
    LoseLife();
    // The last life is taken without LoseLife, because the wait here is for the failure screen.
    LeaveTheLevel();
    ASSERT_TRUE(StepUntil([&] { return Shown("LevelFailMenu"); }, 6.0f));
    EXPECT_TRUE(Shown("LifeImage"));
    EXPECT_FALSE(Shown("FuelImage"));
    ASSERT_TRUE(StepUntil([&] { return engine::Time::timeScale() == 0.0f; }, 3.0f)) << "time comes to a stop";

    // Watch the house network's video to the end.
    ASSERT_TRUE(engine::UISystem::Current().ClickObjectNamed("LifeReviveButton"));
    // Waits for the overlay to exist first, since the next wait calls watched() on it without a
    // null check.
    ASSERT_TRUE(
        StepUntil([] { return engine::FindObjectOfType<engine::HouseAdOverlay>() != nullptr; }, 2.0f));
    ASSERT_TRUE(
        StepUntil([] { return engine::FindObjectOfType<engine::HouseAdOverlay>()->watched(); }, 60.0f));
    ASSERT_TRUE(engine::UISystem::Current().ClickObjectNamed("House Ad Close"));
    ASSERT_TRUE(StepUntil([&] { return !Shown("LevelFailMenu"); }, 2.0f));
    StepFrames(2);
    EXPECT_EQ(tracker->life, 1) << "a revive after lost lives gives one life back";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The physics step must be back at 0.02 along with the time scale, or flight after the revive
    // would be simulated differently.
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    EXPECT_FALSE(hub->bFailed);

    // A second failure ends the attempt with the failed popup, without the screen.
    LeaveTheLevel();
    ASSERT_TRUE(StepUntil([&] { return hub->bFailed; }, 6.0f));
    // Real time is used so that any slowing of game time does not alter the 2.5 s measured.
    const float failedAt = engine::Time::realtimeSinceStartup();
    ASSERT_TRUE(StepUntil([&] { return Shown("WinPopup"); }, 5.0f));
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - failedAt, 2.5f, 0.3f);
    EXPECT_TRUE(Shown("Failed"));
    EXPECT_FALSE(Shown("LevelFailMenu"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LEVEL0"), 0) << "a failed run saves nothing";
}

TEST_F(LevelPlayTest, RunningDryOffersTheFuelReviveWhichGivesHalfATank) {
    StepSeconds(1.5f);  // take-off has been announced: fuel burns
    auto* fuel = engine::FindObjectOfType<Vantor::FuelController>();
    // Nearly empty but not zero, so it is the engine's own burning that runs the tank dry.
    fuel->SetFuelAmount(0.001f);
    ASSERT_TRUE(StepUntil([&] { return Shown("LevelFailMenu"); }, 4.0f));
    EXPECT_TRUE(Shown("FuelImage"));
    EXPECT_FALSE(Shown("LifeImage"));
    ASSERT_TRUE(StepUntil([&] { return engine::Time::timeScale() == 0.0f; }, 3.0f));
    ASSERT_TRUE(engine::UISystem::Current().ClickObjectNamed("FuelReviveButton"));
    ASSERT_TRUE(
        StepUntil([] { return engine::FindObjectOfType<engine::HouseAdOverlay>() != nullptr; }, 2.0f));
    ASSERT_TRUE(
        StepUntil([] { return engine::FindObjectOfType<engine::HouseAdOverlay>()->watched(); }, 60.0f));
    ASSERT_TRUE(engine::UISystem::Current().ClickObjectNamed("House Ad Close"));
    // Burning again marks the end of the revive. The amount is read straight after, while it is
    // still within 0.01 of half a tank.
    ASSERT_TRUE(StepUntil([&] { return fuel->isConsuming(); }, 2.0f));
    EXPECT_NEAR(fuel->fuelAmount(), 0.5f, 0.01f);
    EXPECT_EQ(tracker->life, 3) << "a fuel revive costs no life";
}

TEST_F(LevelPlayTest, StarsAndDiamondsScoreAndRefuel) {
    StepSeconds(1.5f);
    auto* fuel = engine::FindObjectOfType<Vantor::FuelController>();
    // Half the pickups sit out any attempt; bring them back for this run.
    for (const char* name : {"Star 1", "Diamond 2"}) {
        GameObject* level = GameObject::Find("Test Level");
        // Found through the level's transform, which reaches children that are switched off.
        level->transform().Find(name)->gameObject().SetActive(true);
    }
    // Half a tank leaves room for both gains of a quarter: 0.5 to 0.75 with the star, then to 1.0
    // with the diamond. The score goes from 100 to 600, so the diamond adds 500.
    fuel->SetFuelAmount(0.5f);
    Place({-60.0f, 15.0f, 36.0f}, {0.0f, 0.0f, 10.0f});
    ASSERT_TRUE(StepUntil([&] { return hub->iTotalStar == 1; }, 2.0f));
    EXPECT_EQ(hub->iCurrentScore, 100);
    EXPECT_NEAR(fuel->fuelAmount(), 0.75f, 0.01f);
    Place({-60.0f, 15.0f, 76.0f}, {0.0f, 0.0f, 10.0f});
    ASSERT_TRUE(StepUntil([&] { return hub->iTotalDiamond == 1; }, 2.0f));
    EXPECT_EQ(hub->iCurrentScore, 600);
    EXPECT_NEAR(fuel->fuelAmount(), 1.0f, 0.01f);
}

}  // namespace

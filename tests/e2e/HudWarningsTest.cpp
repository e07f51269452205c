// The HUD's warnings met in flight, flown with the keyboard after PLAY: leaving the level's area
// calls "turn back" with a glow until the aeroplane is put back, and a low tank shows "low fuel"
// until a pickup fills it up again. Both keep out of sight under the pause panel.
#include <gtest/gtest.h>

#include "fuel/FuelController.h"
#include "fuel/PickupSphere.h"
#include "hub/MainManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputDevice.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Bloom.h"
#include "platform/ui/UISystem.h"
#include "play/GameProgressTracker.h"
#include "play/LevelBroundsTracker.h"
#include "tests/support/LevelRunFixture.h"

namespace {

using engine::GameObject;
using engine::KeyCode;

class HudWarningsTest : public testsupport::LevelRunTest {
protected:
    void Open(int level) {
        OpenLevel(level, 5);
        aeroplane = GameObject::Find("Aeroplane");
        ASSERT_NE(aeroplane, nullptr);
        tracker = GameObject::Find("LevelScripts")->GetComponent<Vantor::GameProgressTracker>();
        fuel = engine::FindObjectOfType<Vantor::FuelController>();
        ASSERT_NE(fuel, nullptr);
    }
    void PressPlay() {
        ASSERT_TRUE(
            StepUntil([] { return engine::UISystem::Current().ClickObjectNamed("PlayButton"); }, 12.0f));
    }
    void Hold(KeyCode key, bool down) { engine().System<engine::InputDevice>().SetKey(key, down); }
    void Tap(KeyCode key) {
        Hold(key, true);
        StepFrames(1);
        Hold(key, false);
        StepFrames(1);
    }
    static bool Shown(const char* name) { return GameObject::Find(name) != nullptr; }

    GameObject* aeroplane = nullptr;
    Vantor::GameProgressTracker* tracker = nullptr;
    Vantor::FuelController* fuel = nullptr;
};

TEST_F(HudWarningsTest, TurnBackShowsFromLeavingTheAreaUntilTheAeroplaneIsBack) {
    Open(1);
    PressPlay();
    // Take off, climb clear of whatever stands on the way, then fly straight on out of the area,
    // turned a little off the drop zone that lies dead ahead.
    ASSERT_TRUE(StepUntil([&] { return aeroplane->transform().position().y > 12.0f; }, 20.0f)) << "took off";
    Hold(KeyCode::S, true);
    Hold(KeyCode::D, true);
    StepSeconds(1.0f);
    Hold(KeyCode::D, false);
    StepSeconds(1.0f);
    Hold(KeyCode::S, false);
    EXPECT_FALSE(MainManager::Instance()->bEmpty) << "still loaded";
    EXPECT_FALSE(Shown("TurnBack")) << "inside the area there is nothing to warn of";
    ASSERT_TRUE(StepUntil([] { return Shown("TurnBack"); }, 90.0f)) << "flew out of the area";

    auto* bounds = aeroplane->GetComponent<Vantor::LevelBroundsTracker>();
    EXPECT_LE(bounds->currentSensorsCount(), 0);
    EXPECT_EQ(tracker->life, 3) << "the warning comes before the reset";
    // The view brightens but does not white out while the warning is up.
    auto* bloom = engine::FindObjectOfType<engine::Bloom>();
    ASSERT_NE(bloom, nullptr);
    StepSeconds(1.0f);
    EXPECT_TRUE(Shown("TurnBack"));
    EXPECT_TRUE(Shown("EdgeGlow"));
    EXPECT_GT(bloom->intensity, 0.8f) << "the glow is on";
    EXPECT_LT(bloom->intensity, 1.3f);

    // The pause panel covers it; resuming brings it back while still outside.
    Tap(KeyCode::Escape);
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_FALSE(Shown("TurnBack"));
    EXPECT_FALSE(Shown("EdgeGlow"));
    Tap(KeyCode::Escape);
    EXPECT_TRUE(Shown("TurnBack"));

    ASSERT_TRUE(StepUntil([] { return !Shown("TurnBack"); }, 3.0f)) << "the reset ends the warning";
    EXPECT_TRUE(log().Contains("RESET"));
    EXPECT_EQ(tracker->life, 2);
    EXPECT_GT(bounds->currentSensorsCount(), 0) << "back inside, on the platform";
    ASSERT_TRUE(StepUntil([] { return !Shown("EdgeGlow"); }, 1.0f)) << "the glow fades after it";
}

TEST_F(HudWarningsTest, LowFuelShowsUntilAPickupFillsTheTank) {
    Open(0);
    // A thirsty engine, so the tank runs low within seconds of take-off.
    fuel->consumptionRate = 25.0f;
    PressPlay();
    EXPECT_FALSE(Shown("LowFuel"));
    ASSERT_TRUE(StepUntil([] { return Shown("LowFuel"); }, 20.0f)) << "the tank ran low in flight";
    EXPECT_LT(fuel->fuelAmount(), 0.25f);
    EXPECT_GT(fuel->fuelAmount(), 0.2f) << "it shows as soon as the tank is low";
    fuel->consumptionRate = 0.0f;  // held low from here, so the flight goes on

    Tap(KeyCode::Escape);
    EXPECT_FALSE(Shown("LowFuel")) << "hidden under the pause panel";
    Tap(KeyCode::Escape);
    EXPECT_TRUE(Shown("LowFuel"));

    // A star put on the aeroplane's way, as flying to one would.
    Vantor::PickupSphere* star = nullptr;
    for (auto* pickup : engine().FindObjectsOfType<Vantor::PickupSphere>())
        if (pickup->gameObject().activeInHierarchy()) star = pickup;
    ASSERT_NE(star, nullptr);
    const auto* body = aeroplane->GetComponent<engine::Rigidbody>();
    star->transform().SetPosition(aeroplane->transform().position() + body->velocity() * 0.6f);
    ASSERT_TRUE(StepUntil([] { return !Shown("LowFuel"); }, 3.0f)) << "the pickup fills the tank";
    EXPECT_GE(fuel->fuelAmount(), 0.25f);
    StepSeconds(1.0f);
    EXPECT_FALSE(Shown("LowFuel"));
}

}  // namespace

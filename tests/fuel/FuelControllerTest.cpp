/*
 * Checks how FuelController burns, refills and reports fuel, by driving it through simulated
 * frames and reading its state and events back. A test raises the take-off or revive event or sets
 * fields on MainManager, steps time, then looks at the tank level. FuelListener turns the two fuel
 * events into global counters, which the fixture resets for each test. Switching that listener off
 * and on is how tests cover a tank nobody listens to.
 */
#include <gtest/gtest.h>

#include "fuel/FuelController.h"
#include "fuel/PickupSphere.h"
#include "hub/MainManager.h"
#include "platform/core/Time.h"
#include "play/RevivePermissionProvider.h"
#include "play/TakeOffPublisher.h"
#include "tests/support/EngineFixture.h"

namespace {

using Vantor::FuelController;

int g_low = 0;
int g_empty = 0;
int g_emptyType = -1;

// Stands in for the subscribers of the fuel events (sound effects, failure screen, gauges).
class FuelListener : public engine::Component {
public:
    void OnEnable() override {
        FuelController::OnFuelLowEvent.Attach(this, &FuelListener::Low);
        FuelController::OnFuelEmptyEvent.Attach(this, &FuelListener::Empty);
    }
    void OnDisable() override {
        FuelController::OnFuelLowEvent.Detach(this, &FuelListener::Low);
        FuelController::OnFuelEmptyEvent.Detach(this, &FuelListener::Empty);
    }
    void Low() { ++g_low; }
    void Empty() {
        ++g_empty;
        // The cause is read while the event is being raised, so a test can prove that it was
        // written before the handlers ran.
        g_emptyType = MainManager::Instance()->iGameOverType;
    }
};

class FuelControllerTest : public testsupport::EngineTest {
protected:
    FuelControllerTest() {
        // The counters are globals and outlive a test, so they are reset before the new controller
        // and listener exist.
        g_low = g_empty = 0;
        g_emptyType = -1;
        hub = MainManager::Instance();
        fuel = NewObject("Fuel")->AddComponent<FuelController>();
        listener = NewObject("Listener")->AddComponent<FuelListener>();
        StepFrames(1);
    }
    void TakeOff() { Vantor::TakeOffPublisher::OnTakeOffEvent.Raise(); }

    MainManager* hub;
    FuelController* fuel;
    FuelListener* listener;
};

TEST_F(FuelControllerTest, FullAtStartAndNothingBurnsBeforeTakeOff) {
    EXPECT_FLOAT_EQ(fuel->fuelAmount(), 1.0f);
    StepSeconds(10);
    EXPECT_FLOAT_EQ(fuel->fuelAmount(), 1.0f);
}

TEST_F(FuelControllerTest, LowAfter75SecondsAndEmptyAfter100) {
    TakeOff();
    // The expected times follow from a burn of 0.01 per second: 0.25 is left after 75 seconds and
    // nothing after 100. The steps stop 0.1 seconds before and after each of these points.
    StepSeconds(74.9f);
    EXPECT_EQ(g_low, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(g_low, 1);
    StepSeconds(24.8f);
    EXPECT_EQ(g_empty, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(g_empty, 1);
    EXPECT_EQ(g_emptyType, 0);
    EXPECT_FALSE(fuel->isConsuming());
    // The last burning frame may end at zero or slightly below, so the value reached is kept and
    // compared exactly later.
    const float dry = fuel->fuelAmount();
    EXPECT_LE(dry, 0.0f);
    StepSeconds(2);
    EXPECT_EQ(fuel->fuelAmount(), dry) << "burning stops once the tank is dry";
    EXPECT_EQ(g_low, 1);
}

TEST_F(FuelControllerTest, PausedOrTutorialHoldsEverything) {
    TakeOff();
    // At 0.01 per second, 30 seconds would burn this whole 0.3, so a hold that fails shows
    // clearly.
    fuel->SetFuelAmount(0.3f);
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(30);
    EXPECT_FLOAT_EQ(fuel->fuelAmount(), 0.3f);
    engine::Time::SetTimeScale(1.0f);

    hub->bInfo = true;
    hub->bGameOver = true;
    StepSeconds(30);
    EXPECT_FLOAT_EQ(fuel->fuelAmount(), 0.3f);
    EXPECT_TRUE(hub->bGameOver) << "the lives relay waits while the tutorial shows";
    EXPECT_EQ(g_empty, 0);
}

TEST_F(FuelControllerTest, PickupsRefillAndRearmTheLowWarning) {
    // The first row adds up to 1.15 and is capped at 1. The third reaches only 0.2, still below
    // 0.25, so the warning stays registered. The last lands exactly on 0.25, which is enough for a
    // pickup to rearm it.
    struct Case {
        float before, pickupAmount, after;
        bool rearmed;
        const char* log;
    } cases[] = {
        {0.9f, 0.25f, 1.0f, true, "fuelAmount: 1"},
        {0.1f, 0.25f, 0.35f, true, "fuelAmount: 0.35"},
        {0.05f, 0.15f, 0.2f, false, "fuelAmount: 0.2"},
        {0.0f, 0.25f, 0.25f, true, "fuelAmount: 0.25"},
    };
    TakeOff();
    for (const auto& c : cases) {
        // Arm the low flag by burning a frame below the threshold.
        fuel->SetFuelAmount(0.2f);
        StepFrames(1);
        ASSERT_TRUE(fuel->lowFuelRegistered());
        fuel->SetFuelAmount(c.before);
        fuel->pickupFuelAmount = c.pickupAmount;
        log().Clear();
        fuel->HandlePickupCollected();
        EXPECT_NEAR(fuel->fuelAmount(), c.after, 1e-6f) << c.before;
        EXPECT_EQ(!fuel->lowFuelRegistered(), c.rearmed) << c.before;
        EXPECT_TRUE(log().Contains(c.log)) << c.log;
    }
}

TEST_F(FuelControllerTest, NoEmptyHandlerKeepsBurningAtEmptyUntilOneAttaches) {
    listener->SetEnabled(false);
    TakeOff();
    // This lasts one second, so the other two seconds run at empty with no handler attached.
    // Consumption stays on, which lets the event go out on the first frame after the listener
    // returns.
    fuel->SetFuelAmount(0.01f);
    StepSeconds(3);
    EXPECT_EQ(fuel->fuelAmount(), 0.0f) << "an unheard empty tank stays at empty, never below";
    EXPECT_TRUE(fuel->isConsuming());
    listener->SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(g_empty, 1);
}

TEST_F(FuelControllerTest, LostLivesAreRelayedAsALevelFailure) {
    // Neither cause checked elsewhere here is 7, so an overwrite would be noticed.
    hub->iGameOverType = 7;
    hub->bGameOver = true;
    listener->SetEnabled(false);
    StepFrames(1);
    EXPECT_FALSE(hub->bGameOver);
    EXPECT_EQ(hub->iGameOverType, 7) << "without listeners the cause is left alone";

    listener->SetEnabled(true);
    hub->bGameOver = true;
    StepFrames(1);
    EXPECT_EQ(g_empty, 1);
    EXPECT_EQ(g_emptyType, 1);
    EXPECT_FALSE(hub->bGameOver);
}

TEST_F(FuelControllerTest, RevivesRefuelByCause) {
    hub->iGameOverType = 0;
    // The result of 0.5 shows that the tank is set rather than topped up, since adding to -0.01
    // would give 0.49. Consumption is on afterwards although no take-off was raised.
    fuel->SetFuelAmount(-0.01f);
    Vantor::RevivePermissionProvider::OnReviveGranted.Raise();
    EXPECT_FLOAT_EQ(fuel->fuelAmount(), 0.5f);
    EXPECT_TRUE(fuel->isConsuming());
    EXPECT_FALSE(hub->bGiveLife);

    hub->iGameOverType = 1;
    fuel->SetFuelAmount(0.4f);
    Vantor::RevivePermissionProvider::OnReviveGranted.Raise();
    EXPECT_FLOAT_EQ(fuel->fuelAmount(), 1.0f);
    EXPECT_TRUE(hub->bGiveLife);
}

TEST_F(FuelControllerTest, AReviveOfExactlyAQuarterTankDoesNotRearm) {
    // Equals the low threshold. A revive that lands on it keeps the warning registered, unlike a
    // pickup that lands on it.
    fuel->reviveFuelAmount = 0.25f;
    TakeOff();
    fuel->SetFuelAmount(0.2f);
    StepFrames(1);
    ASSERT_TRUE(fuel->lowFuelRegistered());
    hub->iGameOverType = 0;
    Vantor::RevivePermissionProvider::OnReviveGranted.Raise();
    EXPECT_TRUE(fuel->lowFuelRegistered());
}

}  // namespace

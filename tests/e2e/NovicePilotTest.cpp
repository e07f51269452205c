// A new player's first flights: the novice pilot presses PLAY and flies late and coarse, on the
// keyboard (clicking with the mouse) or on a phone's touch stick (tapping with a second finger),
// through the real device input, scenes, physics and frame loop. A level that only a perfect
// pilot can finish, controls that loop or stall under a full deflection, a stick that stops
// answering after a lift, or guidance that sends the aeroplane the wrong way fails here.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "content/GameScenes.h"
#include "flight/ControlsPrefs.h"
#include "platform/core/Application.h"
#include "platform/input/InputDevice.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/TouchScreen.h"
#include "platform/ui/UISystem.h"
#include "tests/support/LevelRunFixture.h"
#include "tests/support/NovicePilot.h"

namespace {

using testsupport::LevelOutcome;
using testsupport::NovicePilot;

class NovicePilotTest : public testsupport::LevelRunTest {
protected:
    NovicePilotTest() { Vantor::ControlsPrefs::ForgetForNewRun(); }
    ~NovicePilotTest() override { Vantor::ControlsPrefs::ForgetForNewRun(); }

    struct Flight {
        LevelOutcome outcome;
        int lifts = 0;
    };

    Flight Fly(const char* on, int level, unsigned seed, std::unique_ptr<testsupport::PilotHands> hands) {
        NovicePilot pilot(std::move(hands), seed);
        Flight flight;
        flight.outcome = FlyToTheEnd([&] { pilot.Tick(kFrame); }, [&] { return pilot.pressedPlay(); });
        flight.lifts = pilot.hands().lifts();
        std::printf("novice on %s, level %d, seed %u: %s, %d stick changes, %d lifts\n", on, level + 1, seed,
                    flight.outcome.Describe().c_str(), pilot.stickChanges(), flight.lifts);
        return flight;
    }

    Flight FlyOnKeys(int level, unsigned seed) {
        OpenLevel(level, seed);
        auto& device = engine().System<engine::InputDevice>();
        return Fly("keys", level, seed,
                   std::make_unique<testsupport::KeyboardHands>(device, engine::UISystem::Current()));
    }

    // A phone held in landscape, as the browser build sets itself up on a touch screen.
    Flight FlyOnTouch(int level, unsigned seed) {
        OpenLevel(level, seed, [] {
            engine::Application::SetMobilePlatform(true);
            engine::VirtualInput::SwitchActiveInputMethod(engine::ActiveInputMethod::Touch);
            engine::UISystem::Current().SetScreenSize(844, 390);
        });
        engine::TouchScreen screen(engine().System<engine::InputDevice>(), engine::UISystem::Current());
        return Fly("touch", level, seed, std::make_unique<testsupport::TouchHands>(screen));
    }
};

class NoviceFirstLevelTest : public NovicePilotTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(NoviceFirstLevelTest, DeliversWithoutLosingALifeOnKeys) {
    const LevelOutcome outcome = FlyOnKeys(0, GetParam()).outcome;
    EXPECT_TRUE(outcome.completed) << outcome.Describe();
    EXPECT_EQ(outcome.lives, 3);
}

TEST_P(NoviceFirstLevelTest, DeliversWithoutLosingALifeOnTheTouchStick) {
    const Flight flight = FlyOnTouch(0, GetParam());
    EXPECT_TRUE(flight.outcome.completed) << flight.outcome.Describe();
    EXPECT_EQ(flight.outcome.lives, 3);
    EXPECT_GE(flight.lifts, 5) << "the stick answers again after each lift";
}

INSTANTIATE_TEST_SUITE_P(Seeds, NoviceFirstLevelTest, ::testing::Range(1u, 11u));

// Level 2's target lies off to the side: the turn to it is flown on a stick lifted and pressed
// again every second or so, so a stick that stops answering after a lift cannot deliver.
TEST_F(NovicePilotTest, TurnsToAnOffsetTargetOnTheTouchStick) {
    const Flight flight = FlyOnTouch(1, 3u);
    EXPECT_TRUE(flight.outcome.completed) << flight.outcome.Describe();
    EXPECT_GE(flight.lifts, 5);
}

class NoviceEveryLevelTest : public NovicePilotTest, public ::testing::WithParamInterface<int> {};

TEST_P(NoviceEveryLevelTest, CompletesWithinThreeLivesOnKeys) {
    const LevelOutcome outcome = FlyOnKeys(GetParam(), 7u).outcome;
    EXPECT_TRUE(outcome.completed) << outcome.Describe();
}

INSTANTIATE_TEST_SUITE_P(Levels, NoviceEveryLevelTest, ::testing::Range(0, testsupport::ShippedLevelCount()));

}  // namespace

// A first-time player who sees only the screen: the screen pilot steers by the goal's marker in
// the picture (or on the edge while the goal is out of view), the distance and height cue written
// on it, and the aeroplane's attitude and the ground as the picture shows them, through the
// device events of the keyboard, the touch stick or a tilted phone. Goals that a real turn
// cannot hit, a height the player cannot read, a marker that points the wrong way or a control
// scheme without a way to climb fails here.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <tuple>

#include "content/GameScenes.h"
#include "flight/ControlsPrefs.h"
#include "platform/core/Application.h"
#include "platform/input/InputDevice.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/TouchScreen.h"
#include "platform/ui/UISystem.h"
#include "tests/support/LevelRunFixture.h"
#include "tests/support/ScreenPilot.h"

namespace {

using testsupport::LevelOutcome;
using testsupport::ScreenPilot;

enum class Scheme { Keys, Stick, Tilt };

const char* NameOf(Scheme scheme) {
    switch (scheme) {
        case Scheme::Keys:
            return "keys";
        case Scheme::Stick:
            return "stick";
        case Scheme::Tilt:
            return "tilt";
    }
    return "?";
}

class ScreenPilotTest : public testsupport::LevelRunTest {
protected:
    ScreenPilotTest() { Vantor::ControlsPrefs::ForgetForNewRun(); }
    ~ScreenPilotTest() override { Vantor::ControlsPrefs::ForgetForNewRun(); }

    struct Flight {
        LevelOutcome outcome;
        int missedPasses = 0;
    };

    Flight Fly(Scheme scheme, int level, unsigned seed) {
        const bool phone = scheme != Scheme::Keys;
        OpenLevel(level, seed, [&] {
            if (!phone) return;
            // The player chose the stick or tilt on the controls panel on an earlier day.
            Vantor::ControlsPrefs::SetIsTiltEnabled(scheme == Scheme::Tilt);
            engine::Application::SetMobilePlatform(true);
            engine::VirtualInput::SwitchActiveInputMethod(engine::ActiveInputMethod::Touch);
            engine::UISystem::Current().SetScreenSize(844, 390);
        });
        auto& device = engine().System<engine::InputDevice>();
        engine::TouchScreen screen(device, engine::UISystem::Current());
        std::unique_ptr<testsupport::PilotHands> hands;
        switch (scheme) {
            case Scheme::Keys:
                hands = std::make_unique<testsupport::KeyboardHands>(device, engine::UISystem::Current());
                break;
            case Scheme::Stick:
                hands = std::make_unique<testsupport::TouchHands>(screen);
                break;
            // Held a little rolled and leaned back, as a player sitting down holds a phone.
            case Scheme::Tilt:
                hands = std::make_unique<testsupport::TiltHands>(device, screen, 5.0f, -20.0f);
                break;
        }
        ScreenPilot pilot(std::move(hands), seed);
        Flight flight;
        flight.outcome = FlyToTheEnd([&] { pilot.Tick(kFrame); }, [&] { return pilot.pressedPlay(); });
        flight.missedPasses = pilot.missedPasses();
        std::printf(
            "screen pilot | %-5s | level %2d | seed %2u | %-13s | %5.1f s | %d lives | fuel %.2f | "
            "%d missed passes\n",
            NameOf(scheme), level + 1, seed, flight.outcome.completed ? "completed" : "NOT completed",
            static_cast<double>(flight.outcome.seconds), flight.outcome.lives,
            static_cast<double>(flight.outcome.fuel), flight.missedPasses);
        return flight;
    }
};

TEST(ScreenPilotReadingTest, ReadsTheHeightCueAsAPlayerDoes) {
    struct Case {
        const char* text;
        bool read;
        float metres;
    } cases[] = {{"\u25B2 12 m", true, 12.0f},
                 {"\u25BC 8 m", true, -8.0f},
                 {"level", true, 0.0f},
                 {"", false, 0.0f},
                 {"12 m", false, 0.0f}};
    for (const Case& c : cases) {
        float metres = 99.0f;
        EXPECT_EQ(ScreenPilot::ParseHeightCue(c.text, metres), c.read) << c.text;
        if (c.read) {
            EXPECT_EQ(metres, c.metres) << c.text;
        }
    }
}

struct FirstLevelsCase {
    Scheme scheme;
    int level;
};

class ScreenPilotFirstLevelsTest
    : public ScreenPilotTest,
      public ::testing::WithParamInterface<std::tuple<FirstLevelsCase, unsigned>> {};

// Ten different first-day players on each of the first three levels, on each way of steering.
TEST_P(ScreenPilotFirstLevelsTest, Completes) {
    const auto& [c, seed] = GetParam();
    const Flight flight = Fly(c.scheme, c.level, seed);
    EXPECT_TRUE(flight.outcome.completed) << flight.outcome.Describe();
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, ScreenPilotFirstLevelsTest,
    ::testing::Combine(::testing::Values(FirstLevelsCase{Scheme::Keys, 0}, FirstLevelsCase{Scheme::Keys, 1},
                                         FirstLevelsCase{Scheme::Keys, 2}, FirstLevelsCase{Scheme::Stick, 0},
                                         FirstLevelsCase{Scheme::Stick, 1}, FirstLevelsCase{Scheme::Stick, 2},
                                         FirstLevelsCase{Scheme::Tilt, 0}, FirstLevelsCase{Scheme::Tilt, 1},
                                         FirstLevelsCase{Scheme::Tilt, 2}),
                       ::testing::Range(1u, 11u)),
    [](const auto& info) {
        const FirstLevelsCase& c = std::get<0>(info.param);
        return std::string(NameOf(c.scheme)) + "_level" + std::to_string(c.level + 1) + "_seed" +
               std::to_string(std::get<1>(info.param));
    });

class ScreenPilotEveryLevelTest : public ScreenPilotTest, public ::testing::WithParamInterface<int> {};

TEST_P(ScreenPilotEveryLevelTest, CompletesWithinItsLivesOnKeys) {
    const Flight flight = Fly(Scheme::Keys, GetParam(), 7u);
    EXPECT_TRUE(flight.outcome.completed) << flight.outcome.Describe();
}

INSTANTIATE_TEST_SUITE_P(Levels, ScreenPilotEveryLevelTest,
                         ::testing::Range(0, testsupport::ShippedLevelCount()));

}  // namespace

// A player who presses PLAY and lets go of everything: the aeroplane climbs out along its start
// heading and flies on wherever its trim and the aim help take it, until the tank runs dry and
// it comes down, or it is lost. Every level's goals have to be flown to, so such a flight
// delivers nothing and never completes a level. A drop zone laid on the climb-out line, or on
// the drift after it, fails here.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "fuel/FuelController.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputDevice.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "play/StartLevelController.h"
#include "tests/support/LevelRunFixture.h"
#include "tests/support/NovicePilot.h"

namespace {

using testsupport::LevelOutcome;

// One level on a fresh engine of its own, as a test of its own would have.
class HandsOffFlight : public testsupport::LevelRunTest {
public:
    void TestBody() override {}
    void Finish() { TearDown(); }

    // PLAY clicked with the mouse, then no input at all; false if PLAY never took.
    bool PressPlay() {
        testsupport::KeyboardHands hands(engine().System<engine::InputDevice>(), engine::UISystem::Current());
        auto* start = engine::FindObjectOfType<Vantor::StartLevelController>();
        for (int attempt = 0; attempt < 20 && !(start && start->levelStarted()); ++attempt) {
            StepSeconds(0.5f);
            engine::GameObject* button = engine::GameObject::Find("PlayButton");
            auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
            if (!rect) continue;
            const engine::Rect area = rect->screenRect();
            const engine::Vector2 at{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
            hands.PressButton(at);
            StepFrames(1);
            hands.ReleaseButton(at);
            StepFrames(1);
            start = engine::FindObjectOfType<Vantor::StartLevelController>();
        }
        return start && start->levelStarted();
    }

    LevelOutcome Fly(int level) {
        OpenLevel(level, 1u);
        if (!PressPlay()) {
            ADD_FAILURE() << "level " << level + 1 << ": PLAY did not start the level";
            return {};
        }
        // Until the end screens open, or a full tank has burnt away and what is left of the
        // flight has come down.
        auto* fuel = engine::FindObjectOfType<Vantor::FuelController>();
        const float tankSeconds =
            fuel && fuel->consumptionRate > 0.0f ? 100.0f / fuel->consumptionRate : 150.0f;
        return FlyToTheEnd([] {}, [] { return true; }, tankSeconds + 40.0f);
    }
};

class NoInputAfterPlayTest : public ::testing::TestWithParam<std::vector<int>> {};

TEST_P(NoInputAfterPlayTest, NoDeliveryWithoutAHandOnTheControls) {
    for (int level : GetParam()) {
        HandsOffFlight flight;
        const LevelOutcome outcome = flight.Fly(level);
        flight.Finish();
        std::printf("hands off, level %d: %s\n", level + 1, outcome.Describe().c_str());
        std::fflush(stdout);
        EXPECT_EQ(outcome.delivered, 0) << "level " << level + 1 << ": " << outcome.Describe();
        EXPECT_FALSE(outcome.completed) << "level " << level + 1;
    }
}

// Six levels a test, so that the levels share out over the test runner's jobs.
std::vector<std::vector<int>> GroupsOfSix() {
    std::vector<std::vector<int>> groups;
    for (int level = 0; level < testsupport::ShippedLevelCount(); ++level) {
        if (level % 6 == 0) groups.emplace_back();
        groups.back().push_back(level);
    }
    return groups;
}

INSTANTIATE_TEST_SUITE_P(Levels, NoInputAfterPlayTest, ::testing::ValuesIn(GroupsOfSix()),
                         [](const auto& info) {
                             const std::vector<int>& levels = info.param;
                             return "From" + std::to_string(levels.front() + 1) + "To" +
                                    std::to_string(levels.back() + 1);
                         });

}  // namespace

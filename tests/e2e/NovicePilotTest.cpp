// A new player's first flights: the novice pilot presses PLAY with the mouse and flies on the
// keyboard, late and coarse, through the real device input, scenes, physics and frame loop. A
// level that only a perfect pilot can finish, controls that loop or stall under a full key,
// or guidance that sends the aeroplane the wrong way fails here.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "content/GameScenes.h"
#include "fuel/FuelController.h"
#include "hub/MainManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputDevice.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UISystem.h"
#include "play/GameProgressTracker.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NovicePilot.h"

namespace {

using testsupport::NovicePilot;

struct Outcome {
    bool ended = false;      // the end popup opened
    bool completed = false;  // ... as a completed level
    int lives = 0;
    float seconds = 0.0f;  // from PLAY to the last delivery's popup
    float fuel = 0.0f;
    int changes = 0;
};

class NovicePilotTest : public testsupport::EngineTest {
protected:
    // Opens the level as the end popup's buttons do and lets a novice on the keyboard fly it.
    Outcome Fly(int level, unsigned seed) {
        engine::PlayerPrefs::SetInt("TUTORIAL", 1);
        engine().SeedRandom(seed);
        StartGame();
        MainManager::Instance()->iTargetLevel = level;
        engine::SceneManager::LoadScene("Game");
        StepFrames(3);
        auto& device = engine().System<engine::InputDevice>();
        NovicePilot pilot(device, engine::UISystem::Current(),
                          std::make_unique<testsupport::KeyboardHands>(device), seed);
        Outcome outcome;
        auto* tracker = engine::GameObject::Find("LevelScripts")->GetComponent<Vantor::GameProgressTracker>();
        auto* fuel = engine::FindObjectOfType<Vantor::FuelController>();
        float playedFor = 0.0f;
        outcome.ended = StepUntil(
            [&] {
                pilot.Tick(kFrame);
                if (pilot.pressedPlay()) playedFor += kFrame;
                if (fuel && tracker->numPickupsCollected() < tracker->numPickupsTotal()) {
                    outcome.fuel = fuel->fuelAmount();
                    outcome.seconds = playedFor;
                }
                // The failure screen's offer of a revive ends the run too.
                return engine::GameObject::Find("WinPopup") != nullptr ||
                       engine::GameObject::Find("LevelFailMenu") != nullptr;
            },
            900.0f);
        outcome.completed = outcome.ended && engine::GameObject::Find("Completed") != nullptr;
        outcome.lives = tracker->life;
        outcome.changes = pilot.stickChanges();
        std::printf("novice level %d seed %u: %s in %.1f s, %d lives, fuel %.2f, %d stick changes, %d of %d\n",
                    level + 1, seed, outcome.completed ? "completed" : "not completed", outcome.seconds,
                    outcome.lives, outcome.fuel, outcome.changes, tracker->numPickupsCollected(),
                    tracker->numPickupsTotal());
        return outcome;
    }
};

class NoviceFirstLevelTest : public NovicePilotTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(NoviceFirstLevelTest, DeliversWithoutLosingALife) {
    const Outcome outcome = Fly(0, GetParam());
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(outcome.lives, 3);
}

INSTANTIATE_TEST_SUITE_P(Seeds, NoviceFirstLevelTest, ::testing::Range(1u, 11u));

class NoviceEveryLevelTest : public NovicePilotTest, public ::testing::WithParamInterface<int> {};

TEST_P(NoviceEveryLevelTest, CompletesWithinThreeLives) {
    const Outcome outcome = Fly(GetParam(), 7u);
    EXPECT_TRUE(outcome.completed);
}

INSTANTIATE_TEST_SUITE_P(Levels, NoviceEveryLevelTest, ::testing::Range(0, content::kLevelCount));

}  // namespace

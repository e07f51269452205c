// Every shipped level can be flown to its end: the autopilot takes off, delivers every
// parcel (with the shop visits between) and the completed popup opens. A layout that puts a
// target out of reach, under a hill or outside the bounds fails here.
#include <gtest/gtest.h>

#include "content/Autopilot.h"
#include "content/GameScene.h"
#include "content/GameScenes.h"
#include "hub/MainManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UISystem.h"
#include "play/GameProgressTracker.h"
#include "presentation/UIEventsPublisher.h"
#include "tests/support/EngineFixture.h"

namespace {

class EveryLevelTest : public testsupport::EngineTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevelTest, TheAutopilotCompletesTheLevel) {
    const int level = GetParam();
    engine::PlayerPrefs::SetInt("TUTORIAL", 1);
    StartGame();
    MainManager::Instance()->iTargetLevel = level;  // as the end popup's buttons leave it
    engine::SceneManager::LoadScene("Game");
    StepFrames(3);
    ASSERT_EQ(MainManager::Instance()->iCurrentLevel, level);
    engine::GameObject* aeroplane = engine::GameObject::Find("Aeroplane");
    ASSERT_NE(aeroplane, nullptr);
    // The aeroplane waits on its platform until the player presses play.
    ASSERT_TRUE(StepUntil([] { return engine::UISystem::Current().ClickObjectNamed("PlayButton"); }, 12.0f));
    aeroplane->AddComponent<content::Autopilot>();
    auto* tracker = engine::GameObject::Find("LevelScripts")->GetComponent<Vantor::GameProgressTracker>();
    const bool ended = StepUntil([] { return engine::GameObject::Find("WinPopup") != nullptr; }, 600.0f);
    ASSERT_TRUE(ended) << "deliveries " << tracker->numPickupsCollected() << " of "
                       << tracker->numPickupsTotal();
    EXPECT_NE(engine::GameObject::Find("Completed"), nullptr)
        << "failed with " << tracker->numPickupsCollected() << " of " << tracker->numPickupsTotal()
        << " delivered, " << tracker->life << " lives";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LEVEL" + std::to_string(level)), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevelTest, ::testing::Range(0, content::kLevelCount));

}  // namespace

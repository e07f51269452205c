// Every shipped level can be flown to its end: the autopilot takes off, delivers every
// parcel (with the shop visits between) and the completed popup opens. A layout that puts a
// target out of reach, under a hill or outside the bounds fails here.
#include <gtest/gtest.h>

#include <cstdio>

#include "content/Autopilot.h"
#include "content/GameScenes.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UISystem.h"
#include "tests/support/LevelRunFixture.h"

namespace {

class EveryLevelTest : public testsupport::LevelRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevelTest, TheAutopilotCompletesTheLevel) {
    const int level = GetParam();
    OpenLevel(level, 1u);
    engine::GameObject* aeroplane = engine::GameObject::Find("Aeroplane");
    ASSERT_NE(aeroplane, nullptr);
    // The aeroplane waits on its platform until the player presses play.
    ASSERT_TRUE(StepUntil([] { return engine::UISystem::Current().ClickObjectNamed("PlayButton"); }, 12.0f));
    aeroplane->AddComponent<content::Autopilot>();
    const testsupport::LevelOutcome outcome = FlyToTheEnd([] {}, [] { return true; }, 600.0f);
    std::printf("autopilot, level %d: %s\n", level + 1, outcome.Describe().c_str());
    ASSERT_TRUE(outcome.ended) << outcome.Describe();
    EXPECT_TRUE(outcome.completed) << outcome.Describe();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LEVEL" + std::to_string(level)), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevelTest, ::testing::Range(0, testsupport::ShippedLevelCount()));

}  // namespace

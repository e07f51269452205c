/*
 * Exercises the hub through real engine frames. A test fetches the hub with Instance, sets public
 * flags on it, steps frames so that its update runs, and then reads back the flags and the
 * captured log. The cases cover how long a hub lives, which depends on whether Instance made it or
 * a scene held it, and how pending video results are consumed. The fixture's constructor registers
 * the "Game" scene, so every test can load it by name.
 */
#include <gtest/gtest.h>

#include "hub/MainManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;

// Looks only at root objects, so a child of the same name is not counted. The hub has to be found
// here after a scene change too, so the scene that holds survivors must be among the loaded ones.
int CountObjectsNamed(const std::string& name) {
    int n = 0;
    for (engine::Scene* scene : engine::Engine::Current().LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) n += root->name == name ? 1 : 0;
    }
    return n;
}

class MainManagerTest : public testsupport::EngineTest {
protected:
    MainManagerTest() {
        engine().RegisterScene("Game", 1, [](engine::Scene&) { GameObject::Create("Level"); });
    }
};

TEST_F(MainManagerTest, FreshHubHasItsInitialValues) {
    MainManager* hub = MainManager::Instance();
    EXPECT_EQ(hub->iTargetLevel, -1) << "the first scene load opens the menu";
    EXPECT_EQ(hub->iCurrentLevel, 0);
    EXPECT_EQ(hub->iCurrentScore, 0);
    EXPECT_FALSE(hub->bFailed || hub->bCrashed || hub->bPaused || hub->isVideoCompleted ||
                 hub->isVideoFailed);
}

TEST_F(MainManagerTest, InstanceCreatesOneSurvivingHub) {
    MainManager* hub = MainManager::Instance();
    EXPECT_EQ(CountObjectsNamed("Main Manager"), 1);
    EXPECT_EQ(MainManager::Instance(), hub);
    engine::SceneManager::LoadScene("Game");
    StepFrames(2);
    EXPECT_EQ(MainManager::Instance(), hub);
    EXPECT_EQ(CountObjectsNamed("Main Manager"), 1);
    // A second line here would mean that the load made another hub or started the first one again.
    EXPECT_EQ(log().Count("MainManager Start"), 1);
}

TEST_F(MainManagerTest, AHubPlacedInASceneLivesWithThatScene) {
    engine().RegisterScene("WithHub", 2, [](engine::Scene&) {
        // The level 5 marks the placed hub; one that Instance creates starts at 0, so the value
        // tells the two apart below.
        GameObject::Create("Placed Hub")->AddComponent<MainManager>()->iCurrentLevel = 5;
    });
    engine::SceneManager::LoadScene("WithHub");
    StepFrames(1);
    MainManager* placed = MainManager::Instance();
    EXPECT_EQ(placed->iCurrentLevel, 5);
    EXPECT_EQ(CountObjectsNamed("Main Manager"), 0);

    engine::SceneManager::LoadScene("Game");
    StepFrames(1);
    MainManager* next = MainManager::Instance();
    EXPECT_EQ(next->iCurrentLevel, 0) << "a new hub replaces the unloaded one";
    EXPECT_EQ(CountObjectsNamed("Main Manager"), 1);
}

TEST_F(MainManagerTest, VideoResultsAreHandledFailureFirst) {
    struct Case {
        bool failed, completed;
        int failedLogs, rewardLogs;
        bool grantRevive;
    } cases[] = {
        {true, false, 1, 0, false},
        {false, true, 0, 1, true},
        {true, true, 1, 1, true},
    };
    for (const auto& c : cases) {
        MainManager* hub = MainManager::Instance();
        // On the first pass this gives the new hub a frame before any flag is set. Later passes
        // get the same hub back, which is why each flag is set afresh below.
        StepFrames(1);
        hub->bFailed = true;
        hub->bReviveOffered = true;  // the failure screen waits for the revive
        hub->bGrantRevive = false;
        hub->isVideoFailed = c.failed;
        hub->isVideoCompleted = c.completed;
        log().Clear();
        StepFrames(1);
        EXPECT_FALSE(hub->isVideoFailed);
        EXPECT_FALSE(hub->isVideoCompleted);
        EXPECT_EQ(log().Count("Reward Failed!"), c.failedLogs);
        EXPECT_EQ(log().Count("GiveReward"), c.rewardLogs);
        EXPECT_EQ(hub->bGrantRevive, c.grantRevive);
        // A granted revive also clears the failure. With both results pending, the failure is
        // logged first and the reward still wins, so bFailed ends false.
        EXPECT_EQ(hub->bFailed, !c.grantRevive);
        if (c.failed && c.completed) {
            const auto texts = log().Texts();
            EXPECT_EQ(texts, (std::vector<std::string>{"Reward Failed!", "GiveReward"}));
        }
        // The log is not cleared before this frame, so the count covers both frames and an
        // unchanged number proves that the flag was consumed.
        StepFrames(1);
        EXPECT_EQ(log().Count("Reward Failed!"), c.failedLogs) << "each result is handled once";
    }
}

// A reward that comes when no revive is on offer (the attempt has ended, or its one revive is
// used and the second failure fades) must not reopen the attempt.
TEST_F(MainManagerTest, ARewardWithNoReviveOnOfferIsIgnored) {
    MainManager* hub = MainManager::Instance();
    StepFrames(1);
    hub->bFailed = true;
    // With bFailed set and a completed video, this flag alone decides: the table test above sets
    // it to true and gets the revive.
    hub->bReviveOffered = false;
    hub->isVideoCompleted = true;
    log().Clear();
    StepFrames(2);
    EXPECT_TRUE(hub->bFailed);
    EXPECT_FALSE(hub->bGrantRevive);
    EXPECT_TRUE(log().Contains("GiveReward ignored: no revive is on offer"));
}

}  // namespace

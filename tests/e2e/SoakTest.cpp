// The autopilot flies every level, one after another, for SKYPARCEL_SOAK_SECONDS of real time
// (`make soak`; skipped when unset). No error line may appear (the fixture fails on one) and the
// resident memory after the last round must stay near what it was after the first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "content/Autopilot.h"
#include "content/GameScenes.h"
#include "hub/MainManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UISystem.h"
#include "tests/support/EngineFixture.h"

namespace {

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

class SoakTest : public testsupport::EngineTest {};

TEST_F(SoakTest, EveryLevelAgainAndAgainWithFlatMemory) {
    const char* secondsText = std::getenv("SKYPARCEL_SOAK_SECONDS");
    if (!secondsText) GTEST_SKIP() << "set SKYPARCEL_SOAK_SECONDS (make soak)";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(std::atol(secondsText));
    engine::PlayerPrefs::SetInt("TUTORIAL", 1);
    engine::PlayerPrefs::SetInt("REVIEW", 1);  // no store-review prompt over the next level's PLAY
    StartGame();
    long afterFirstRound = 0;
    int flights = 0;
    for (int level = 0; level < testsupport::ShippedLevelCount() || std::chrono::steady_clock::now() < until;
         ++level) {
        MainManager::Instance()->iTargetLevel = level % testsupport::ShippedLevelCount();
        engine::SceneManager::LoadScene("Game");
        StepFrames(3);
        // The aeroplane waits on its platform until PLAY is pressed, as a player would.
        ASSERT_TRUE(
            StepUntil([] { return engine::UISystem::Current().ClickObjectNamed("PlayButton"); }, 12.0f))
            << "PLAY could not be pressed on level " << level % testsupport::ShippedLevelCount() + 1;
        engine::GameObject* aeroplane = engine::GameObject::Find("Aeroplane");
        ASSERT_NE(aeroplane, nullptr);
        aeroplane->AddComponent<content::Autopilot>();
        ASSERT_TRUE(StepUntil([] { return engine::GameObject::Find("WinPopup") != nullptr; }, 600.0f))
            << "level " << level % testsupport::ShippedLevelCount() + 1 << " did not end";
        ASSERT_NE(engine::GameObject::Find("Completed"), nullptr)
            << "level " << level % testsupport::ShippedLevelCount() + 1;
        ++flights;
        if (level == testsupport::ShippedLevelCount() - 1) afterFirstRound = ResidentKiB();
    }
    const long atEnd = ResidentKiB();
    std::printf("soak: %d flights, resident %ld KiB after the first round, %ld KiB at the end\n", flights,
                afterFirstRound, atEnd);
    EXPECT_LT(atEnd - afterFirstRound, 16 * 1024) << "memory grows with every round";
}

}  // namespace

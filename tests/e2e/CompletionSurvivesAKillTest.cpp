// A win is on disk the moment it is announced: a child process plays the test level to its
// end and is killed (SIGKILL, no exit handlers) right after the completion's log line; the
// save it leaves must hold the completion, the result, the tutorial and the review flags.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "content/TestLevel.h"
#include "hub/MainManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "play/GameProgressTracker.h"
#include "tests/e2e/TestLevelRoute.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;

class CompletionSurvivesAKillTest : public testsupport::EngineTest {
protected:
    // The child's whole life: play the level to its end, tell the parent at the completion's
    // log line and wait there to be killed. It never returns into the test framework.
    [[noreturn]] void PlayUntilKilled(int toParent) {
        engine::Log::SetSink([toParent](engine::LogLevel, const std::string& line) {
            if (line.rfind("Submit score: ", 0) != 0) return;
            const char done = '!';
            (void)!write(toParent, &done, 1);
            for (;;) pause();
        });
        MainManager* hub = StartHub();
        engine().RegisterScene("TestLevel", 0, content::BuildTestLevelScene);
        engine::SceneManager::LoadScene("TestLevel");
        StepFrames(2);
        GameObject* aeroplane = GameObject::Find("Aeroplane");
        auto* tracker = GameObject::Find("LevelScripts")->GetComponent<Vantor::GameProgressTracker>();
        StepSeconds(7.0f);  // past the tutorial popup of a fresh save
        for (int i = 0; i < 3; ++i) {
            e2e::PlaceAeroplane(*aeroplane, e2e::kTestLevelTargets[i], {0.0f, 0.0f, 5.0f});
            StepUntil([&] { return tracker->numPickupsCollected() == i + 1; }, 1.0f);
            if (i == 2) break;
            e2e::PlaceAeroplane(*aeroplane, e2e::kTestLevelShop, {0.0f, 0.0f, 5.0f});
            StepUntil([&] { return !hub->bEmpty; }, 1.0f);
        }
        StepSeconds(5.0f);  // the popup opens 1.5 s after the last delivery
        _exit(3);           // never completed: the parent sees no line
    }
};

TEST_F(CompletionSurvivesAKillTest, NothingEarnedIsLostToAKillRightAfterTheWin) {
    engine::PlayerPrefs::Save();  // the parent's own state, so the child starts from the file
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        PlayUntilKilled(fds[1]);
    }
    close(fds[1]);
    pollfd wait{fds[0], POLLIN, 0};
    const bool announced = poll(&wait, 1, 60000) == 1;
    char signal = 0;
    const bool read1 = announced && read(fds[0], &signal, 1) == 1;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    ASSERT_TRUE(read1) << "the child never completed the level";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "killed, not exited";

    const engine::PreferenceStore saved(prefsPath());
    EXPECT_EQ(saved.GetInt("LEVEL0", 0), 1) << "the completion";
    EXPECT_GE(saved.GetInt("LEVEL_SCORE0", 0), 3000) << "the score";
    EXPECT_EQ(saved.GetInt("LEVEL_STAR0", 0), 3) << "the stars";
    EXPECT_EQ(saved.GetInt("TUTORIAL", 0), 1) << "the tutorial flag";
    EXPECT_EQ(saved.GetInt("REVIEW", 0), 1) << "the review flag";
}

}  // namespace
